/// The kinds of newline. Every reader and writer of lines names those that it recognises or writes.
#pragma once

#include <pb/pb_obj.h>

enum {
    PB_NLF_FLAG_LF = 0x1,    ///< U+000A
    PB_NLF_FLAG_CR = 0x2,    ///< U+000D
    PB_NLF_FLAG_CRLF = 0x4,  ///< U+000D U+000A, which is recognised before either of the two.
    PB_NLF_FLAG_NEL = 0x8,   ///< U+0085
    PB_NLF_FLAG_VT = 0x10,   ///< U+000B
    PB_NLF_FLAG_FF = 0x20,   ///< U+000C
    PB_NLF_FLAG_LS = 0x40,   ///< U+2028
    PB_NLF_FLAG_PS = 0x80,   ///< U+2029

    PB_NLF_FLAGS_ALL = 0xFF,
};

PB_API int64_t pbNlfFlagsNormalize(int64_t flags);
PB_API int64_t pbNlfFlagsFromString(PbString* pbs);
PB_API PB_NEW(PbString) pbNlfFlagsToString(int64_t flags);

/// The newline of the lowest flag that is set; empty when there is none.
PB_API PB_NEW(PbString) pbNlfFlagsNlfString(int64_t flags);

/// The length of the selected newline with which the text begins, or 0. Its flag, or 0, goes to `optionalFlagOut`.
PB_API int64_t pb___NlfFlagsSkipCharsNlf(const PbChar* chs, int64_t length, int64_t flags, int64_t* optionalFlagOut);
PB_API int64_t pb___NlfFlagsSkipUtf8BytesNlf(const uint8_t* bytes, int64_t length, int64_t flags,
                                             int64_t* optionalFlagOut);

/// The length of the text before the first selected newline; the whole length when there is none.
PB_API int64_t pb___NlfFlagsSkipCharsNonNlf(const PbChar* chs, int64_t length, int64_t flags);
PB_API int64_t pb___NlfFlagsSkipUtf8BytesNonNlf(const uint8_t* bytes, int64_t length, int64_t flags);
