/*
 * Checks how a header, a frame of separator lines around a type, an optional version and a store,
 * is written ahead of data and taken off again. The same format is tested on whole buffers,
 * through a byte sink and through a byte source. Helpers build frames of a given size and read a
 * source to its end, so that the tests can compare what is left after the header.
 */
#include <pb/pb_header.h>

#include <pb/pb_buffer_byte_sink.h>
#include <pb/pb_buffer_byte_source.h>
#include <pb/pb_header_byte_sink.h>
#include <pb/pb_header_byte_source.h>
#include <pb/pb_header_decode_result.h>
#include <pb/pb_message.h>
#include <pb/pb_module_version.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/string.hpp>

#include "support/store.hpp"

namespace {

// Encoding writes 72 signs, while decoding is content with three, as the frames below show.
const std::string separator = std::string(72, '=') + "\n";

/// A frame of exactly that size, with CRLF line ends.
std::string frameOfSize(size_t size) {
    const std::string opening = "===\r\nTYPE\r\n#";
    const std::string closing = "\r\n===\r\n";
    return opening + std::string(size - opening.size() - closing.size(), 'x') + closing;
}

Ref<PbHeaderByteSource> sourceOver(std::string_view bytes, bool passThroughMalformed) {
    const Ref underlying = pbBufferByteSourceByteSource(Ref(pbBufferByteSourceCreate(pb::buffer(bytes))));
    return pbHeaderByteSourceCreate(underlying, passThroughMalformed, nullptr);
}

std::string readAll(PbByteSource* source) {
    Ref bytes = pbBufferCreate();
    pbByteSourceRead(source, bytes.slot(), -1);
    return pbByteSourceError(source) ? "(error)" : std::string(pb::byteText(bytes));
}

TEST(Header, GoesAheadOfTheBytesOfASink) {
    Ref header = pbHeaderCreate(pb::string("IPC___ACCESS"));
    EXPECT_EQ(pb::byteText(Ref(pbHeaderEncode(header))), separator + "IPC___ACCESS\n" + separator);

    pbHeaderSetModuleVersion(header.slot(), Ref(pbModuleVersionCreate(5, 0, 1, 0)));
    pbHeaderSetStore(header.slot(), test::store("a 1"));
    const Ref collected = pbBufferByteSinkCreate();
    const Ref framing = pbHeaderByteSinkCreate(Ref(pbBufferByteSinkByteSink(collected)), header);
    EXPECT_TRUE(pbByteSinkWrite(Ref(pbHeaderByteSinkByteSink(framing)), pb::buffer("body")));
    EXPECT_EQ(pb::byteText(Ref(pbBufferByteSinkBuffer(collected))),
              separator + "IPC___ACCESS 5.1\na 1\n" + separator + "body");
}

TEST(Header, IsTakenOffALooselyWrittenBuffer) {
    Ref bytes = pb::buffer("\uFEFF\n \t\r\n === \r\n someType \t5.1\u2028{\"a\": 1}\n\t=====\r\n===body");
    Ref location = pbLocationCreateWithDescription(pb::string("input"));
    pbLocationSetLine(location.slot(), 10);

    const Ref header = pbHeaderTryDecode(bytes.slot(), location.slot());
    ASSERT_TRUE(header);
    EXPECT_TRUE(pbHeaderIsType(header, pb::string("someType")));
    EXPECT_EQ(pbModuleVersionMinor(Ref(pbHeaderModuleVersion(header))), 1);
    EXPECT_STORE(Ref(pbHeaderStore(header)), "a 1");

    // What remains has no separator line of its own, so this attempt yields null and must leave
    // both the bytes and the location as they were.
    EXPECT_FALSE(Ref(pbHeaderTryDecode(bytes.slot(), location.slot())));
    EXPECT_EQ(pb::byteText(bytes), "===body");
    EXPECT_EQ(pb::utf8(Ref(pbLocationToString(location))), "input(16)");
}

TEST(Header, ReportsAMalformedFrameWithItsLine) {
    // Without a base location, lines count from 1. The trailing separator has to end with the same
    // newline as the leading one: CRLF followed by LF is refused, although the lines between them
    // may end differently, as in the test above.
    const std::pair<const char*, const char*> cases[] = {
        {"", "(1): error: leading separator line missing"},
        {"\n\n==\n", "(3): error: leading separator line missing"},
        {"=== x\n", "(1): error: leading separator line missing"},
        {"===", "(1): error: leading separator line missing"},
        {"===\nA 1.0 x\n===\n", "(2): error: indicator line malformed"},
        {"===\nA\xFF\n===\n", "(2): error: indicator line malformed"},
        {"===\nTYPE", "(2): error: indicator line malformed"},
        {"===\n\n===\n", "(2): error: type invalid"},
        {"===\nA-B\n===\n", "(2): error: type invalid"},
        {"===\nTYPE x\n===\n", "(2): error: module version invalid"},
        {"===\nTYPE\na 1\n==", "(4): error: trailing separator line missing"},
        {"===\r\nTYPE\r\n===\n", "(3): error: trailing separator line NLF unexpected"},
        {"===\nTYPE\n=== =\n", "(3): error: trailing separator line NLF unexpected"},
        {"===\nTYPE\n===", "(3): error: trailing separator line NLF unexpected"},
        {"===\nTYPE\n\uFEFF===\nINNER\n===\n", "(5): error: trailing separator line missing"},
    };
    for (const auto& [bytes, message] : cases) {
        const Ref result = pbHeaderDecode(pb::buffer(bytes), nullptr);
        ASSERT_TRUE(pbHeaderDecodeResultIsError(result)) << bytes;
        EXPECT_EQ(pb::utf8(Ref(pbMessageToString(Ref(pbHeaderDecodeResultErrorToMessage(result))))), message) << bytes;
    }
}

TEST(HeaderByteSource, PassesOnTheBodyWhereverAReadEnds) {
    const std::string body = std::string(20'000, 'b') + "end";
    // The frame ends exactly at 8192 bytes, or 1, 2 or 4 bytes behind, or far from there. The
    // largest size, 1 << 20, is still accepted; the next test shows that 100 bytes more are not.
    for (const size_t size : {100, 8192, 8193, 8194, 8196, 10'000, 1 << 20}) {
        const Ref source = sourceOver(frameOfSize(size) + body, false);
        ASSERT_TRUE(pbHeaderByteSourceHasHeader(source)) << size;
        EXPECT_EQ(pbLocationLine(Ref(pbHeaderByteSourceBaseLocation(source))), 5);

        const Ref bytes = pbHeaderByteSourceByteSource(source);
        EXPECT_EQ(pbByteSourceSkip(bytes, 7'000), 7'000);
        // Comparing inside EXPECT_TRUE keeps a failure from printing some 13,000 bytes.
        EXPECT_TRUE(readAll(bytes) == body.substr(7'000)) << size;
    }
}

TEST(HeaderByteSource, WithoutAGoodFrameFailsOrPassesEverything) {
    // A code of -1 means no decode error, in which case the source delivers everything, the bad
    // frame included. Passing through covers only frames that have begun: "a 1" has no leading
    // separator and fails in spite of the flag.
    const struct {
        std::string bytes;
        bool passThroughMalformed;
        int64_t code;
    } cases[] = {
        {"a 1", true, PB_HEADER_DECODE_ERROR_CODE_HEADER_START},
        {"===\nA-B\n===\n", false, PB_HEADER_DECODE_ERROR_CODE_TYPE},
        {"===\nA-B\n===\n", true, -1},
        {frameOfSize((1 << 20) + 100), false, PB_HEADER_DECODE_ERROR_CODE_HEADER_END},
        {frameOfSize((1 << 20) + 100), true, -1},
    };
    for (const auto& [bytes, passThroughMalformed, code] : cases) {
        const Ref source = sourceOver(bytes, passThroughMalformed);
        const Ref error = pbHeaderByteSourceDecodeError(source);
        EXPECT_FALSE(pbHeaderByteSourceHasHeader(source));
        EXPECT_EQ(error ? pbHeaderDecodeErrorCode(error) : -1, code);
        EXPECT_TRUE(readAll(Ref(pbHeaderByteSourceByteSource(source))) == (error ? "(error)" : bytes)) << code;
    }
}

}  // namespace
