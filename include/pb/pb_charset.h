/// Character sets: their names, and conversion between bytes and characters.
///
/// The UTF sources take what their RFCs allow: UTF-16 joins a surrogate pair into one character, and an overlong UTF-8
/// form, an encoded surrogate or a surrogate that is no half of a pair is invalid input, which by the flags becomes
/// U+FFFD, is left out or fails the read. To the UTF-8 sink a surrogate is no character either. Plain UTF-16 and UTF-32
/// are little-endian unless a source finds a byte order mark. The sinks of the single-byte charsets normalise to NFC
/// before they encode.
#pragma once

#include <pb/pb_byte_sink.h>
#include <pb/pb_byte_source.h>
#include <pb/pb_char_sink.h>
#include <pb/pb_char_source.h>
#include <pb/pb_charset_flags.h>

enum {
    PB_CHARSET_ASCII = 0,
    PB_CHARSET_ISO_8859_1 = 1,
    PB_CHARSET_ISO_8859_2 = 2,
    PB_CHARSET_ISO_8859_3 = 3,
    PB_CHARSET_ISO_8859_4 = 4,
    PB_CHARSET_ISO_8859_5 = 5,
    PB_CHARSET_ISO_8859_6 = 6,
    PB_CHARSET_ISO_8859_7 = 7,
    PB_CHARSET_ISO_8859_8 = 8,
    PB_CHARSET_ISO_8859_9 = 9,
    PB_CHARSET_ISO_8859_10 = 10,
    PB_CHARSET_ISO_8859_11 = 11,
    PB_CHARSET_ISO_8859_13 = 12,
    PB_CHARSET_ISO_8859_14 = 13,
    PB_CHARSET_ISO_8859_15 = 14,
    PB_CHARSET_ISO_8859_16 = 15,
    PB_CHARSET_KOI_8R = 16,
    PB_CHARSET_MSFT_CP037 = 17,
    PB_CHARSET_MSFT_CP437 = 18,
    PB_CHARSET_MSFT_CP500 = 19,
    PB_CHARSET_MSFT_CP850 = 20,
    PB_CHARSET_MSFT_CP852 = 21,
    PB_CHARSET_MSFT_CP855 = 22,
    PB_CHARSET_MSFT_CP857 = 23,
    PB_CHARSET_MSFT_CP860 = 24,
    PB_CHARSET_MSFT_CP861 = 25,
    PB_CHARSET_MSFT_CP862 = 26,
    PB_CHARSET_MSFT_CP863 = 27,
    PB_CHARSET_MSFT_CP864 = 28,
    PB_CHARSET_MSFT_CP865 = 29,
    PB_CHARSET_MSFT_CP866 = 30,
    PB_CHARSET_MSFT_CP869 = 31,
    PB_CHARSET_MSFT_CP874 = 32,
    PB_CHARSET_MSFT_CP875 = 33,
    PB_CHARSET_MSFT_CP1026 = 34,
    PB_CHARSET_MSFT_CP1250 = 35,
    PB_CHARSET_MSFT_CP1251 = 36,
    PB_CHARSET_MSFT_CP1252 = 37,
    PB_CHARSET_MSFT_CP1253 = 38,
    PB_CHARSET_MSFT_CP1254 = 39,
    PB_CHARSET_MSFT_CP1255 = 40,
    PB_CHARSET_MSFT_CP1256 = 41,
    PB_CHARSET_MSFT_CP1257 = 42,
    PB_CHARSET_MSFT_CP1258 = 43,
    PB_CHARSET_UTF_8 = 44,
    PB_CHARSET_UTF_16 = 45,
    PB_CHARSET_UTF_16_BE = 46,
    PB_CHARSET_UTF_16_LE = 47,
    PB_CHARSET_UTF_32 = 48,
    PB_CHARSET_UTF_32_BE = 49,
    PB_CHARSET_UTF_32_LE = 50,
};
#define PB_CHARSET_OK(cs) ((uint64_t)(cs) <= PB_CHARSET_UTF_32_LE)

/// The charset with this enumerant name or number, or -1.
PB_API int64_t pbCharsetFromString(PbString* name);
PB_API PB_NEW(PbString) pbCharsetToString(int64_t cs);

/// The charset with this IANA name or alias, in any case, or -1.
PB_API int64_t pbCharsetFromIanaName(PbString* name);
PB_API PB_NEW(PbString) pbCharsetToIanaName(int64_t cs);

/// The charset of a code page, which must not be negative, or -1.
PB_API int64_t pbCharsetFromWindowsCodePage(int64_t cp);
/// The charset's code page, or -1.
PB_API int64_t pbCharsetToWindowsCodePage(int64_t cs);

/// A source that decodes the bytes. It reads ahead by up to 1024 of them.
PB_API PB_NEW(PbCharSource) pbCharsetCreateCharSource(PbByteSource* byteSource, int64_t charset, int64_t flags);
/// A sink that encodes into the byte sink. Flushing it passes all that it holds on, but does not flush the byte sink.
PB_API PB_NEW(PbCharSink) pbCharsetCreateCharSink(PbByteSink* byteSink, int64_t charset, int64_t flags);

/// Whole texts, with what is invalid replaced.
PB_API PB_NEW(PbString) pbCharsetConvertBufferToString(int64_t charset, PbBuffer* buf);
PB_API PB_NEW(PbBuffer) pbCharsetConvertStringToBuffer(int64_t charset, PbString* pbs);

/// Whole texts; null when something is invalid and the flags say to abort.
PB_API PB_NEW(PbString) pbCharsetTryConvertBufferToStringWithFlags(int64_t charset, PbBuffer* buf, int64_t flags);
PB_API PB_NEW(PbBuffer) pbCharsetTryConvertStringToBufferWithFlags(int64_t charset, PbString* pbs, int64_t flags);
