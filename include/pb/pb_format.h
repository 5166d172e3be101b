/// The text forms of numbers and truth values, and the format language that is built on them.
///
/// A conversion is `%[flags][width][.precision][!base]letter`. Each of the three numbers may be `*`, which takes an
/// `int64_t` from the arguments. A format needs at least one conversion besides `%%`, and a malformed one aborts.
///
///     %i  %X    int64_t             in base 10, in base 16
///     %A        int64_t, not < 0    with as many digits as its maximum, which is the precision
///     %r        double              truncated to the precision, by default 6
///     %b  %c    bool, PbChar
///     %s  %o    string, object      cut to the precision; null gives "null", or nothing with the flag #
///     %lc %lw   narrow, wide text   likewise; %lC and %lW take a length after the pointer
///     %m                            `width` tabs, or characters of the code `precision`
///     %%                            a percent sign; %#% is a conversion that writes nothing
///
///     -  LEFTALIGN    _  NOSIGN    space  BLANKPOS     #   BASEMNEMONIC    '  BASEDECIMAL
///     0  ZEROPAD      +  PLUSPOS   ^      UPPERCASE    ##  BASENUMERIC     ~  release or free the argument
#pragma once

#include <pb/pb_obj.h>

enum {
    PB_FORMAT_FLAG_LEFTALIGN = 0x1,
    PB_FORMAT_FLAG_ZEROPAD = 0x2,
    PB_FORMAT_FLAG_NOSIGN = 0x4,  ///< No sign, even for a negative number.
    PB_FORMAT_FLAG_PLUSPOS = 0x8,
    PB_FORMAT_FLAG_BLANKPOS = 0x10,
    PB_FORMAT_FLAG_UPPERCASE = 0x20,
    PB_FORMAT_FLAG_BASEMNEMONIC = 0x40,  ///< "0b", "0o" or "0x"; the numeric prefix for other bases.
    PB_FORMAT_FLAG_BASENUMERIC = 0x80,   ///< The base and a colon, as in "16:".
    PB_FORMAT_FLAG_BASEDECIMAL = 0x100,  ///< A prefix for base 10 as well: "0d" or "10:".
};

/// Drops unknown flags. Of flags that exclude each other, the one with the lowest value stays.
PB_API int64_t pbFormatFlagsNormalize(int64_t flags);
PB_API int64_t pbFormatFlagsFromString(PbString* text);
PB_API PB_NEW(PbString) pbFormatFlagsToString(int64_t flags);

PB_API PB_NEW(PbString) pbFormatEncodeBool(bool value, int64_t minWidth, int64_t flags);
PB_API PB_NEW(PbString) pbFormatEncodeChars(const PbChar* src, int64_t srcLength, int64_t minWidth, int64_t flags);
/// The base is 2 to 36.
PB_API PB_NEW(PbString) pbFormatEncodeInt(int64_t value, int64_t base, int64_t minWidth, int64_t flags);
/// Truncates, and never rounds, to `precision` digits (-1 for 6). What is not finite is "NAN" or "INF".
PB_API PB_NEW(PbString) pbFormatEncodeReal(double value, int64_t base, int64_t minWidth, int64_t precision,
                                           int64_t flags);

// The decoders read as far as the value goes. `consumed` includes the white space around it, so the whole text is
// one value if that equals its length. `value` and `consumed` may be null.

/// The base is 2 to 36, or -1 to take it from a prefix. Reading stops before a digit that would overflow.
PB_API bool pbFormatTryDecodeIntChars(const PbChar* src, int64_t srcLength, int64_t base, int64_t* value,
                                      int64_t* consumed);
/// The separator is a point or a comma. There is no exponent. In base 10 the value is the nearest double.
PB_API bool pbFormatTryDecodeRealChars(const PbChar* src, int64_t srcLength, int64_t base, double* value,
                                       int64_t* consumed);
/// "true" or "false" in any case or, if allowed, a number, which is true unless it is 0.
PB_API bool pbFormatTryDecodeBoolChars(const PbChar* src, int64_t srcLength, bool allowNumbers, bool* value,
                                       int64_t* consumed);

PB_API bool pbFormatTryDecodeInt(PbString* src, int64_t srcOffset, int64_t srcLength, int64_t base, int64_t* value,
                                 int64_t* consumed);
PB_API bool pbFormatTryDecodeReal(PbString* src, int64_t srcOffset, int64_t srcLength, int64_t base, double* value,
                                  int64_t* consumed);
PB_API bool pbFormatTryDecodeBool(PbString* src, int64_t srcOffset, int64_t srcLength, bool allowNumbers, bool* value,
                                  int64_t* consumed);
