/*
 * Picks the decoder or encoder for a charset and runs whole buffers and strings through it. The
 * two factories normalise the flags and wrap a byte stream in a character source or sink. The
 * converters build such a chain over a buffer, drive it to its end and return null if it fails.
 * Those without a flags parameter pass 0 and assert that there is a result.
 */
#include <pb/pb_charset.h>

#include <pb/pb_buffer.h>
#include <pb/pb_buffer_byte_sink.h>
#include <pb/pb_buffer_byte_source.h>
#include <pb/pb_mem.h>
#include <pb/pb_string.h>

#include <algorithm>

#include "charset/code_page.hpp"
#include "charset/codecs.hpp"

using namespace pb::charset;

namespace {

/// Reads a long text into one array that the string takes over. No charset has more characters than bytes.
PB_NEW(PbString) readAtOnce(PbCharSource* source, int64_t byteCount) {
    // 67,108,864 characters at most, however long the buffer is. The caller reads on from there.
    constexpr int64_t maxCapacity = 64 << 20;
    const int64_t capacity = std::min(byteCount, maxCapacity);
    auto* chars = static_cast<PbChar*>(pbMemAllocN(capacity, sizeof(PbChar)));
    const int64_t length = pbCharSourceReadChars(source, chars, capacity);
    // Even a buffer with bytes can yield no character, as when all of them are invalid and left
    // out. No string takes the array over then, so it is freed here.
    if (length == 0) {
        pbMemFree(chars);
        return pbStringCreate();
    }
    // Gives back the unused tail: 4,000,000 bytes of UTF-32 fill only 1,000,000 of 4,000,000
    // places.
    return pbStringCreateFromCharsUse(static_cast<PbChar*>(pbMemReallocN(chars, length, sizeof(PbChar))), length);
}

}  // namespace

PB_NEW(PbCharSource) pbCharsetCreateCharSource(PbByteSource* byteSource, int64_t charset, int64_t flags) {
    PB_ASSERT(byteSource);
    PB_ASSERT_AS(PB_CHARSET_OK(charset), "PB_CHARSET_OK( charset )");
    flags = pbCharsetFlagsNormalize(flags);
    // Where the charset itself names the byte order, a leading mark is not looked for and comes
    // out as an ordinary character.
    const int64_t fixedOrderFlags = flags | PB_CHARSET_FLAG_IGNORE_BYTE_ORDER_MARK;
    switch (charset) {
    case PB_CHARSET_UTF_8:
        return utf8Source(byteSource, flags);
    case PB_CHARSET_UTF_16:
        // Only the order to start with: a first unit that reads as 0xFFFE makes the decoder swap
        // it, unless the flags ignore marks.
        return utf16Source(byteSource, flags, std::endian::little);
    case PB_CHARSET_UTF_16_BE:
        return utf16Source(byteSource, fixedOrderFlags, std::endian::big);
    case PB_CHARSET_UTF_16_LE:
        return utf16Source(byteSource, fixedOrderFlags, std::endian::little);
    case PB_CHARSET_UTF_32:
        return utf32Source(byteSource, flags, std::endian::little);
    case PB_CHARSET_UTF_32_BE:
        return utf32Source(byteSource, fixedOrderFlags, std::endian::big);
    case PB_CHARSET_UTF_32_LE:
        return utf32Source(byteSource, fixedOrderFlags, std::endian::little);
    default:
        // The charset is the index here, so the range check above has to come first.
        return singleByteSource(byteSource, flags, codePages[charset]);
    }
}

PB_NEW(PbCharSink) pbCharsetCreateCharSink(PbByteSink* byteSink, int64_t charset, int64_t flags) {
    PB_ASSERT(byteSink);
    PB_ASSERT_AS(PB_CHARSET_OK(charset), "PB_CHARSET_OK( charset )");
    flags = pbCharsetFlagsNormalize(flags);
    switch (charset) {
    case PB_CHARSET_UTF_8:
        return utf8Sink(byteSink, flags);
    case PB_CHARSET_UTF_16:
    case PB_CHARSET_UTF_16_LE:
        return utf16Sink(byteSink, flags, std::endian::little);
    case PB_CHARSET_UTF_16_BE:
        return utf16Sink(byteSink, flags, std::endian::big);
    case PB_CHARSET_UTF_32:
    case PB_CHARSET_UTF_32_LE:
        return utf32Sink(byteSink, flags, std::endian::little);
    case PB_CHARSET_UTF_32_BE:
        return utf32Sink(byteSink, flags, std::endian::big);
    default:
        return singleByteSink(byteSink, flags, codePages[charset]);
    }
}

PB_NEW(PbString) pbCharsetTryConvertBufferToStringWithFlags(int64_t charset, PbBuffer* buf, int64_t flags) {
    PB_ASSERT(buf);
    const Ref bufferSource = pbBufferByteSourceCreate(buf);
    const Ref byteSource = pbBufferByteSourceByteSource(bufferSource);
    const Ref source = pbCharsetCreateCharSource(byteSource, charset, flags);

    const int64_t byteCount = pbBufferLength(buf);
    Ref text = std::cmp_greater(byteCount, cacheSize) ? readAtOnce(source, byteCount) : pbStringCreate();
    pbCharSourceRead(source, text.slot(), -1);
    // An error discards the text decoded before it as well.
    if (pbCharSourceError(source)) {
        return nullptr;
    }
    return text;
}

PB_NEW(PbBuffer) pbCharsetTryConvertStringToBufferWithFlags(int64_t charset, PbString* pbs, int64_t flags) {
    const Ref bufferSink = pbBufferByteSinkCreate();
    const Ref byteSink = pbBufferByteSinkByteSink(bufferSink);
    const Ref sink = pbCharsetCreateCharSink(byteSink, charset, flags);
    // The last bytes stay in the sink's cache until the flush, so the buffer may be taken only
    // after it.
    if (!pbCharSinkWrite(sink, pbs) || !pbCharSinkFlush(sink)) {
        return nullptr;
    }
    return pbBufferByteSinkBuffer(bufferSink);
}

PB_NEW(PbString) pbCharsetConvertBufferToString(int64_t charset, PbBuffer* buf) {
    Ref result = pbCharsetTryConvertBufferToStringWithFlags(charset, buf, 0);
    PB_ASSERT(result);
    return result;
}

PB_NEW(PbBuffer) pbCharsetConvertStringToBuffer(int64_t charset, PbString* pbs) {
    // Without flags, a character that a single-byte charset lacks becomes a question mark and does
    // not trip the assertion.
    Ref result = pbCharsetTryConvertStringToBufferWithFlags(charset, pbs, 0);
    PB_ASSERT(result);
    return result;
}
