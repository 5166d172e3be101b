/*
 * Checks byte and character streams from both ends. Recorder and Supplier stand behind a sink and
 * a source: they are passed as the closure of the callbacks and note what arrives there, so a test
 * can compare the calls that the stream made with those it should make. The later tests join a
 * collecting sink to a source that reads what was collected. Freeing a sink has an effect of its
 * own, so those tests drop their reference before they compare.
 */
#include <pb/pb_buffer_byte_sink.h>
#include <pb/pb_buffer_byte_source.h>
#include <pb/pb_string_char_sink.h>
#include <pb/pb_string_char_source.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/object.hpp>
#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>

#include <vector>

#include "support/abort.hpp"

namespace {

using Calls = std::vector<std::string>;

/// The far end of a byte sink. It records every call, and fails the one that reads `failOn`.
struct Recorder : pb::Object<Recorder> {
    static constexpr char sortName[] = "TEST___RECORDER";

    std::string failOn;
    Calls calls;

    // The call is noted before it is compared, so the one that fails is in the list as well.
    static bool record(PbObj* closure, std::string call) {
        Recorder* self = pb::as<Recorder>(closure);
        return self->calls.emplace_back(std::move(call)) != self->failOn;
    }

    Ref<PbByteSink> sink() {
        // A flush is noted as the text "flush", so failOn can name it like any piece of bytes.
        return pb___ByteSinkCreate(
            [](PbObj* closure, const uint8_t* bytes, int64_t count) {
                return record(closure, {bytes, bytes + count});
            },
            [](PbObj* closure) { return record(closure, "flush"); }, pb::obj(this));
    }
};

/// The far end of a byte source that cannot skip. It has so many bytes, and may fail once they run out.
struct Supplier : pb::Object<Supplier> {
    static constexpr char sortName[] = "TEST___SUPPLIER";

    // The first two fields stand in the order in which the test passes their values to make.
    int64_t remaining;
    bool failsAtEnd = false;
    std::vector<int64_t> requests;

    // Hands out as much as is left, up to maxCount. With 10 bytes left and a request for 1024, the
    // count is 10, and the result is false if failsAtEnd is set. The bytes are delivered even
    // then.
    static bool read(PbObj* closure, uint8_t* bytes, int64_t maxCount, int64_t* count) {
        Supplier* self = pb::as<Supplier>(closure);
        self->requests.push_back(maxCount);
        *count = std::min(maxCount, self->remaining);
        std::fill_n(bytes, *count, 'x');
        self->remaining -= *count;
        // A full read succeeds even when it took the last byte; the end shows at the first short
        // one.
        return *count == maxCount || !self->failsAtEnd;
    }

    // There is no function for skipping, so the source has to skip by reading, and the requests
    // are the same both ways.
    Ref<PbByteSource> source() { return pb___ByteSourceCreate(read, nullptr, pb::obj(this)); }
};

TEST(ByteSink, PassesOnEachPieceThatIsNotEmptyAndFlushesWhenFreed) {
    const Ref recorder = pb::make<Recorder>();
    const Ref digits = pb::buffer("012345");
    Ref sink = recorder->sink();

    EXPECT_TRUE(pbByteSinkWriteLeading(sink, digits, 2));
    EXPECT_TRUE(pbByteSinkWriteTrailing(sink, digits, 2));
    EXPECT_TRUE(pbByteSinkWriteInner(sink, digits, 1, 3));
    // Outer leaves out four bytes from index 1, which gives the two pieces "0" and "5". Leaving
    // out none passes the whole in one piece, and leaving out all six passes nothing.
    EXPECT_TRUE(pbByteSinkWriteOuter(sink, digits, 1, 4));
    EXPECT_TRUE(pbByteSinkWriteOuter(sink, digits, 0, 0));
    EXPECT_TRUE(pbByteSinkWriteOuter(sink, digits, 0, 6));
    EXPECT_TRUE(pbByteSinkWriteInner(sink, nullptr, 0, 0));
    EXPECT_TRUE(pbByteSinkWrite(sink, pb::buffer("")));
    // Offset and count together would exceed PB_INT_MAX, so the range has to be checked without
    // adding them.
    EXPECT_ABORT(pbByteSinkWriteInner(sink, digits, 1, PB_INT_MAX), "count <=");
    // Dropping the last reference frees the sink, and this causes the "flush" at the end of the
    // list.
    sink = nullptr;

    EXPECT_EQ(recorder->calls, (Calls{"01", "45", "123", "0", "5", "012345", "flush"}));
}

TEST(ByteSink, CallsNothingAfterAFailure) {
    // In the first round the write fails, in the second the flush does. The last call expected is
    // the one set to fail.
    for (const Calls& expected : {Calls{"a"}, Calls{"a", "flush"}}) {
        const Ref recorder = pb::make<Recorder>(expected.back());
        Ref sink = recorder->sink();
        // The flush is not tried if the write fails, which keeps the first round's list at "a".
        EXPECT_FALSE(pbByteSinkWrite(sink, pb::buffer("a")) && pbByteSinkFlush(sink));

        EXPECT_TRUE(pbByteSinkError(sink));
        EXPECT_FALSE(pbByteSinkWrite(sink, pb::buffer("b")));
        // Even a write of no bytes reports the earlier failure.
        EXPECT_FALSE(pbByteSinkWriteBytes(sink, nullptr, 0));
        EXPECT_FALSE(pbByteSinkFlush(sink));
        // Freeing the sink would flush it, but not after a failure.
        sink = nullptr;
        EXPECT_EQ(recorder->calls, expected);
    }
}

TEST(ByteSource, ReadsAndSkipsInChunksUntilOneIsShort) {
    // Without a maximum, 2500 bytes take three requests, and the third gives just 452 of 1024,
    // which marks the end. A maximum of 1500 is split into 1024 and 476, both filled, so no end is
    // seen. The same holds for 1024 of 1024, although nothing is left. A maximum of 0 asks for
    // nothing.
    const struct {
        int64_t available;
        bool fails;
        int64_t maximum;
        std::vector<int64_t> requests;
        int64_t total;
        bool end;
    } cases[] = {
        {2500, false, -1, {1024, 1024, 1024}, 2500, true},
        {2500, false, 1500, {1024, 476}, 1500, false},
        {1024, false, 1024, {1024}, 1024, false},
        {10, false, 0, {}, 0, false},
        {10, true, -1, {1024}, 10, true},
    };
    for (const auto& c : cases) {
        for (const bool skipping : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.maximum << " of " << c.available << ", skipping: " << skipping);
            const Ref supplier = pb::make<Supplier>(c.available, c.fails);
            const Ref source = supplier->source();
            // The mark at the front shows that reading appends to the buffer instead of replacing
            // it.
            Ref buffer = pb::buffer(">");

            EXPECT_EQ(
                skipping ? pbByteSourceSkip(source, c.maximum) : pbByteSourceRead(source, buffer.slot(), c.maximum),
                c.total);
            EXPECT_EQ(pb::byteText(buffer), ">" + std::string(skipping ? 0 : c.total, 'x'));
            EXPECT_EQ(pbByteSourceEnd(source), c.end);
            EXPECT_EQ(pbByteSourceError(source), c.fails);
            if (c.end) {
                // After the end the supplier is not asked again: the comparison of requests below
                // would show a further one.
                EXPECT_EQ(pbByteSourceRead(source, buffer.slot(), -1), 0);
            }
            EXPECT_EQ(supplier->requests, c.requests);
        }
    }
}

TEST(BufferStreams, CarryBytesAndLeaveSnapshotsAlone) {
    const Ref collector = pbBufferByteSinkCreate();
    pbByteSinkWrite(Ref(pbBufferByteSinkByteSink(collector)), pb::buffer("abc"));
    // The later write must not reach a buffer that was handed out before it.
    const Ref snapshot = pbBufferByteSinkBuffer(collector);
    pbByteSinkWrite(Ref(pbBufferByteSinkByteSink(collector)), pb::buffer("defg"));
    EXPECT_EQ(pb::byteText(snapshot), "abc");

    const Ref reader = pbBufferByteSourceCreate(Ref(pbBufferByteSinkBuffer(collector)));
    const Ref source = pbBufferByteSourceByteSource(reader);
    uint8_t bytes[3];
    EXPECT_EQ(pbByteSourceSkip(source, 2), 2);
    EXPECT_EQ(pbByteSourceReadBytes(source, bytes, 3), 3);
    EXPECT_EQ(std::string(bytes, bytes + 3), "cde");
    EXPECT_FALSE(pbByteSourceEnd(source));
    // Of "abcdefg", two bytes were skipped and three read, so "fg" is left.
    EXPECT_EQ(pbByteSourceSkip(source, -1), 2);
    EXPECT_TRUE(pbByteSourceEnd(source));
}

TEST(StringStreams, CarryEveryFormOfText) {
    const Ref collector = pbStringCharSinkCreate();
    const Ref sink = pbStringCharSinkCharSink(collector);
    pbCharSinkWriteCstr(sink, "ä", -1);
    const Ref snapshot = pbStringCharSinkString(collector);
    // A count of 1 takes just the first character, while -1 above takes the text up to its
    // terminator.
    pbCharSinkWriteWcstr(sink, L"€uro", 1);
    // A variable argument is not converted to the type the callee expects, so the width is spelled
    // out.
    pbCharSinkWriteFormatCstr(sink, "<%i>", -1, int64_t{42});
    pbCharSinkWriteOuter(sink, pb::string("a--b"), 1, 2);
    pbCharSinkWriteChar(sink, U'😀');
    EXPECT_EQ(pb::utf8(snapshot), "ä");

    const Ref reader = pbStringCharSourceCreate(Ref(pbStringCharSinkString(collector)));
    const Ref source = pbStringCharSourceCharSource(reader);
    Ref text = pbStringCreate();
    EXPECT_EQ(pbCharSourceReadChars(source, nullptr, 0), 0);
    EXPECT_EQ(pbCharSourceRead(source, text.slot(), 2), 2);
    EXPECT_FALSE(pbCharSourceEnd(source));
    // The nine characters are "ä€<42>ab😀"; two were read before, and these seven are appended to
    // them.
    EXPECT_EQ(pbCharSourceRead(source, text.slot(), -1), 7);
    EXPECT_TRUE(pbCharSourceEnd(source));
    EXPECT_EQ(pb::utf8(text), "ä€<42>ab😀");
}

}  // namespace
