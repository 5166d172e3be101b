/// Arrays of characters in the caller's memory, and their conversion to and from external text.
///
/// Every conversion returns the number of units that the whole result needs and writes as many of them as
/// `destLength` allows, so a call with a length of 0 measures. A NUL that was asked for is counted, and written only
/// if everything fits. External source text may have the length -1, which means up to its NUL.
#pragma once

#include <pb/pb_api.h>

PB_API bool pbCharsAllOk(const PbChar* src, int64_t srcLength);
/// Combines surrogate pairs; drops lone surrogates and values that are no characters. `dest` may be `src`.
PB_API int64_t pbCharsSanitize(PbChar* dest, int64_t destLength, const PbChar* src, int64_t srcLength);

/// What is not ASCII becomes "?" on the way out, and U+FFFD on the way in.
PB_API int64_t pbCharsConvertToAscii(char* dest, int64_t destLength, const PbChar* src, int64_t srcLength,
                                     bool nulTerminate);
PB_API int64_t pbCharsConvertFromAscii(PbChar* dest, int64_t destLength, const char* src, int64_t srcLength);

/// U+0000 becomes a zero byte; a surrogate, even one of a pair, and a value beyond U+10FFFF become U+FFFD, for no UTF-8
/// holds them.
PB_API int64_t pbCharsConvertToUtf8(char* dest, int64_t destLength, const PbChar* src, int64_t srcLength,
                                    bool nulTerminate);
/// Never fails, and gives U+FFFD for what is no character: a sequence that another byte or the end cuts short, a byte
/// that starts none, and each part of an overlong form, an encoded surrogate or a value beyond U+10FFFF. So the result
/// holds no surrogate, and no two texts that differ read alike unless both hold U+FFFD.
PB_API int64_t pbCharsConvertFromUtf8(PbChar* dest, int64_t destLength, const char* src, int64_t srcLength);

/// The platform's narrow text, which is UTF-8.
PB_API int64_t pbCharsConvertToCstr(char* dest, int64_t destLength, const PbChar* src, int64_t srcLength,
                                    bool nulTerminate);
PB_API int64_t pbCharsConvertFromCstr(PbChar* dest, int64_t destLength, const char* src, int64_t srcLength);

/// The platform's wide text, which is UTF-32. What is no character becomes U+FFFD, and so does U+0000 on the way out.
PB_API int64_t pbCharsConvertToWcstr(wchar_t* dest, int64_t destLength, const PbChar* src, int64_t srcLength,
                                     bool nulTerminate);
PB_API int64_t pbCharsConvertFromWcstr(PbChar* dest, int64_t destLength, const wchar_t* src, int64_t srcLength);
