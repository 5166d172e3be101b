/*
 * Checks how PbBuffer prints, compares, reuses its storage and rejects bad arguments. Edits go
 * through a slot because they may put another object there, as deleting the whole content does.
 * The storage tests therefore compare object pointers, backing addresses and the allocation size
 * from blockSize, besides the bytes themselves.
 */
#include <pb/pb_buffer.h>

#include <pb/cxx/buffer.hpp>
#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>

#include <numeric>

#include "support/abort.hpp"

namespace {

Ref<PbBuffer> bits(int64_t value, int64_t bitCount) {
    return pbBufferCreateFromBits(value, bitCount);
}

int64_t blockSize(PbBuffer* buffer) {
    return pb___ObjDbgAllocationSize(pbBufferObj(buffer));
}

TEST(Buffer, TextShowsBytesAndTheBitsOfAPartialOne) {
    // Cutting 4 of the 16 bits leaves ab c. Whatever the old low bits hold, the text has to show
    // them as zeros, so c0/4 and not cf/4; the number after the slash is the count of bits used in
    // the last byte.
    Ref withSpareOnes = bits(0xABCF, 16);
    pbBufferBitDelTrailing(withSpareOnes.slot(), 4);
    const std::pair<Ref<PbBuffer>, const char*> cases[] = {
        {pbBufferCreate(), "[]"},
        {pb::buffer("\x01\xAB"), "[01 ab]"},
        {bits(0b101, 3), "[a0/3]"},
        {withSpareOnes, "[ab c0/4]"},
    };
    for (const auto& [buffer, text] : cases) {
        EXPECT_EQ(pb::utf8(Ref(pbBufferToString(buffer))), text);
    }
}

TEST(Buffer, OrderIsBitByBitWithAPrefixFirst) {
    // The array is in ascending order, so the positions of two elements give the expected sign.
    // For example 0x7F in 8 bits starts with 0 and precedes the shorter 10, while 10 precedes 100
    // as its prefix.
    const Ref<PbBuffer> ascending[] = {bits(0, 0),    bits(0, 1),      bits(0x7F, 8),   bits(0b10, 2), bits(0b100, 3),
                                       bits(0x80, 8), bits(0x800, 12), bits(0x801, 12), bits(0b11, 2)};
    for (const auto& a : ascending) {
        for (const auto& b : ascending) {
            EXPECT_EQ(pbBufferCompare(a, Ref(pbBufferCreateFrom(b))), (&a > &b) - (&a < &b));
        }
    }
}

TEST(Buffer, ForeignBytesAreViewedButNeverWritten) {
    const Ref owner = pb::buffer("abcdef");
    Ref view = pbBufferCreateFromBytesUseWithRef(pbBufferBacking(owner), 6, owner.obj());
    // Keeps the 3 bytes at offset 1 by moving the start of the view. The owner stays referenced,
    // since its storage is still being read.
    pbBufferDelOuter(view.slot(), 1, 3);
    EXPECT_EQ(pbBufferBacking(view), pbBufferBacking(owner) + 1);
    EXPECT_TRUE(pb::isShared(owner.get()));

    // The first write moves the content to storage of the buffer's own and drops the reference to
    // the owner, which is why the owner is no longer shared below.
    pbBufferAppendByte(view.slot(), '!');
    EXPECT_EQ(pb::byteText(view), "bcd!");
    EXPECT_EQ(pb::byteText(owner), "abcdef");
    EXPECT_FALSE(pb::isShared(owner.get()));
}

TEST(Buffer, BothEndsChangeInPlaceWhileThereIsRoom) {
    Ref buffer = pb::buffer(std::string(400, 'x'));
    const uint8_t* start = pbBufferBacking(buffer);
    pbBufferPrependZero(buffer.slot(), 80);
    pbBufferAppendZero(buffer.slot(), 160);
    EXPECT_EQ(pbBufferBacking(buffer), start - 80);
    // Here 80 + 400 + 160 = 640 bytes fill the block. The two deletions leave 160 bytes of
    // content, with 160 free before it and 320 after it.
    pbBufferDelLeading(buffer.slot(), 160);
    pbBufferDelTrailing(buffer.slot(), 320);
    EXPECT_EQ(pbBufferBacking(buffer), start + 80);
    EXPECT_EQ(blockSize(buffer), 640);

    // The block is given back once one side has room for more than three times the content.
    pbBufferDelTrailing(buffer.slot(), 40);
    // Now 120 bytes are followed by 360 free ones, exactly three times the content, so the block
    // stays. One byte less makes it 361 against 357, and the new block has 388 bytes.
    EXPECT_EQ(blockSize(buffer), 640);
    pbBufferDelTrailing(buffer.slot(), 1);
    EXPECT_EQ(blockSize(buffer), 80 + 119 + 160 + 119 / 4);
}

TEST(Buffer, ManySmallEditsAtEitherEndSeldomMoveTheContent) {
    Ref buffer = pbBufferCreateFromByte(0);
    // With 200 bytes a step, the length runs from 1 to 2,000,001 and back, twice.
    for (const auto edit : {pbBufferAppendZero, pbBufferDelLeading, pbBufferPrependZero, pbBufferDelTrailing}) {
        int moves = 0;
        for (int step = 0; step < 10'000; ++step) {
            const std::span before = pb::bytes(buffer);
            const int64_t sizeBefore = blockSize(buffer);
            edit(buffer.slot(), 200);
            const std::span after = pb::bytes(buffer);
            // An edit at one end leaves the address of the other end alone, so the content has
            // moved if both ends differ. A changed block size counts as a move too.
            moves +=
                blockSize(buffer) != sizeBefore || (after.begin() != before.begin() && after.end() != before.end());
            ASSERT_LT(moves, 100);
        }
        EXPECT_LT(blockSize(buffer), 2 * pbBufferLength(buffer) + 1000);
    }
}

TEST(Buffer, ALargeOneStartsWithLittleRoom) {
    constexpr int64_t large = 1 << 20;
    Ref buffer = pbBufferCreateFromByte(0);
    pbBufferAppendZero(buffer.slot(), large - 1);
    // The spare room is an eighth of the content here: 128 KiB for 1 MiB.
    EXPECT_EQ(blockSize(buffer), 80 + large + 128 * 1024);
}

TEST(Buffer, EditsOfNothingMakeNoCopy) {
    const Ref held = pb::buffer("ab");
    const Ref empty = pbBufferCreate();
    Ref buffer = held;
    pbBufferWriteBytes(buffer.slot(), 2, nullptr, 0);
    // Position 99 lies far beyond the two bytes, yet is accepted because there is nothing to
    // insert.
    pbBufferInsert(buffer.slot(), 99, empty);
    pbBufferInsertAlignment(buffer.slot(), 99);
    pbBufferBitDelInner(buffer.slot(), 3, 0);
    pbBufferDelOuter(buffer.slot(), 0, 2);
    EXPECT_EQ(buffer.get(), held.get());

    // Losing its whole content makes the buffer the very object that pbBufferCreate returned
    // above.
    pbBufferDelLeading(buffer.slot(), 2);
    EXPECT_EQ(buffer.get(), empty.get());
}

TEST(Buffer, OuterPartOfItselfIsWrittenAsItWas) {
    // Foreign bytes are copied before they change, which must not free the source while it is read.
    const Ref owner = pb::buffer("abcdef");
    Ref buffer = pbBufferCreateFromBytesUseWithRef(pbBufferBacking(owner), 6, owner.obj());
    // The outer part is the source without the 2 bytes at offset 1, so adef is written at offset
    // 2.
    pbBufferWriteOuter(buffer.slot(), 2, buffer, 1, 2);
    EXPECT_EQ(pb::byteText(buffer), "abadef");
}

TEST(Buffer, BytesOfItsOwnStorageAreTakenAsTheyWere) {
    std::string text(200, 0);
    std::iota(text.begin(), text.end(), 'a');
    // The source pointers lie in the storage being edited, which the edit may replace, shift or
    // overwrite before it has read everything. The 200 byte values are distinct, so a misplaced
    // byte shows.
    const std::pair<void (*)(PbBuffer**), std::string> cases[] = {
        {[](PbBuffer** buf) { pbBufferAppendBytes(buf, pbBufferBacking(*buf), 200); }, text + text},
        {[](PbBuffer** buf) { pbBufferInsertBytes(buf, 0, pbBufferBacking(*buf) + 100, 100); },
         text.substr(100) + text},
        {[](PbBuffer** buf) { pbBufferWriteBytes(buf, 1, pbBufferBacking(*buf), 100); },
         text.substr(0, 1) + text.substr(0, 100) + text.substr(101)},
    };
    for (const auto& [edit, expected] : cases) {
        Ref buffer = pb::buffer(text);
        edit(buffer.slot());
        EXPECT_EQ(pb::byteText(buffer), expected);
    }
}

TEST(Buffer, MisuseAborts) {
    // The largest byte count whose bits fit 64 unsigned bits: (2^61 - 1) * 8 = 2^64 - 8. One byte
    // more fails the conversion to bits; this one fails once 8 more bits are added.
    constexpr int64_t mostBytes = PB_INT_MAX / 4;
    Ref buffer = bits(0, 12);
    PbBuffer** buf = buffer.slot();
    EXPECT_ABORT(pbBufferWriteByte(buf, 1, 0), "bitIdx + bitCount <= (*buf)->bitLength");
    EXPECT_ABORT(pbBufferInsertZero(buf, 2, 0), "atBit <= (*buf)->bitLength");
    EXPECT_ABORT(pbBufferAppendTrailing(buf, buffer, 2), "bitCount <= src->bitLength");
    EXPECT_ABORT(pbBufferBitDelInner(buf, 6, 7), "bitOffset + bitCount <= (*buf)->bitLength");
    EXPECT_ABORT(pbBufferBitReadBits(buffer, 0, 65), "bitCount <= PB_INT_BITS");
    EXPECT_ABORT(pbBufferReadByte(buffer, -1), "PB___INT_UNSIGNED_FROM_PB_INT_CONV_OK( byteIdx )");
    EXPECT_ABORT(pbBufferReadByte(buffer, mostBytes + 1), "BYTES_TO_BITS_OK( byteIdx )");
    EXPECT_ABORT(pbBufferReadByte(buffer, mostBytes), "PB___INT_UNSIGNED_ADD_OK( bitIdx, bitCount )");
    EXPECT_ABORT(pbBufferAppendZero(buf, mostBytes), "PB___INT_UNSIGNED_ADD_OK(");
    // 12 + PB_INT_MAX still fits unsigned arithmetic, so it is the conversion back to a signed
    // size that fails.
    EXPECT_ABORT(pbBufferBitAppendZero(buf, PB_INT_MAX), "PB___INT_UNSIGNED_TO_PB_INT_CONV_OK( sizeBits )");
}

}  // namespace
