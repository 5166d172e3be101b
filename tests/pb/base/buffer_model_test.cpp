// Random edits through every operation, beside a model that holds a character '0' or '1' for each bit.

#include <pb/pb_buffer.h>

#include <pb/pb_mem.h>
#include <pb/cxx/buffer.hpp>

#include <gtest/gtest.h>

#include <bitset>
#include <random>

namespace {

using Bits = std::string;

// Takes 0 to 64 bits, the highest first: lowBits(5, 3) is "101", and a count of 0 gives an empty
// string.
Bits lowBits(int64_t value, int64_t bitCount) {
    return std::bitset<64>(value).to_string().substr(64 - bitCount);
}

Bits bitsOf(std::span<const uint8_t> bytes) {
    Bits bits;
    for (const uint8_t byte : bytes) {
        bits += std::bitset<8>(byte).to_string();
    }
    return bits;
}

Bits bitsOf(PbBuffer* buffer) {
    // Rounds up to whole bytes, then cuts the unused bits of the last one: 13 bits are read from 2
    // bytes.
    const size_t length = pbBufferBitLength(buffer);
    return bitsOf({pbBufferBacking(buffer), (length + 7) / 8}).substr(0, length);
}

/// The operations that take their bits from one kind of source.
template <class... Args>
struct Family {
    // The number after the slot is the index to write or insert at, in bits or bytes depending on
    // the form that was picked.
    void (*write)(PbBuffer**, int64_t, Args...);
    void (*insert)(PbBuffer**, int64_t, Args...);
    void (*prepend)(PbBuffer**, Args...);
    void (*append)(PbBuffer**, Args...);
};

// Picks the bit or the byte function by the unit of the current step. Both have to share one
// signature for the conditional to compile.
#define EITHER_FORM(Name) (unit_ == 1 ? pbBufferBit##Name : pbBuffer##Name)
// Builds a Family from a name: FAMILY(Leading) gives the functions that end in WriteLeading,
// InsertLeading and so on, and an empty FAMILY() those that take a whole buffer.
#define FAMILY(Member)                                                                         \
    Family {                                                                                   \
        EITHER_FORM(Write##Member), EITHER_FORM(Insert##Member), EITHER_FORM(Prepend##Member), \
            EITHER_FORM(Append##Member)                                                        \
    }

class BufferModel : public testing::TestWithParam<int> {
protected:
    // Does one random operation on the buffer and on the model alike; the test compares the two
    // afterwards.
    void step() {
        // One step in three counts in bits, the others in bytes. The buffer need not hold whole
        // bytes in either case.
        unit_ = upTo(2) == 0 ? 1 : 8;
        const bool tooLong = model_.size() > 6000;
        // Past 6000 bits each step removes something, which keeps the buffer small enough to
        // compare after every round.
        switch (tooLong ? 0 : upTo(11)) {
        case 0:
        case 1:
            return remove();
        case 2:
            return align();
        case 3:
            return read();
        case 4:
            return replaceStorage();
        case 5:
        case 6:
        case 7:
            return takeFromBuffer();
        default:
            return takeLiteral();
        }
    }

    // Both ends are included, so upTo(1) is a coin toss; the argument must not be negative.
    int64_t upTo(int64_t most) { return std::uniform_int_distribution<int64_t>(0, most)(random_); }

    Ref<PbBuffer> buffer_ = pbBufferCreate();
    Bits model_;

private:
    struct Range {
        int64_t offset;
        int64_t count;
    };

    /// In the unit of this step.
    Range rangeIn(const Bits& bits) {
        const int64_t length = std::ssize(bits) / unit_;
        // Half of the ranges have at most 20 units, so short edits are common even in a long
        // buffer. With 13 bits and a unit of 8, one whole byte is on offer.
        const int64_t count = upTo(upTo(1) ? length : std::min<int64_t>(length, 20));
        return {upTo(length - count), count};
    }

    std::vector<uint8_t> randomBytes() {
        std::vector<uint8_t> bytes(upTo(upTo(1) ? 4 : 300));
        std::generate(bytes.begin(), bytes.end(), std::ref(random_));
        return bytes;
    }

    template <class... Args>
    void edit(Family<Args...> family, const Bits& bits, std::type_identity_t<Args>... args) {
        // Applies one edit to both sides. The bits are what the source contributes, worked out by
        // the caller beforehand, because the source may be the very buffer that changes. The
        // arguments take no part in deducing the types, so they convert to what the functions
        // expect.
        const int64_t verb = upTo(3);
        // A source longer than the model cannot overwrite part of it, and then falls through to
        // the append below.
        if (verb == 0 && bits.size() <= model_.size()) {
            // The greatest index at which the bits still end inside the model: 5 bits into 20 with
            // a unit of 8 give at most 1, as 8 + 5 is 13.
            const int64_t index = upTo((model_.size() - bits.size()) / unit_);
            family.write(buffer_.slot(), index, args...);
            model_.replace(index * unit_, bits.size(), bits);
        } else if (verb == 1) {
            const int64_t index = upTo(model_.size() / unit_);
            family.insert(buffer_.slot(), index, args...);
            model_.insert(index * unit_, bits);
        } else if (verb == 2) {
            family.prepend(buffer_.slot(), args...);
            model_.insert(0, bits);
        } else {
            family.append(buffer_.slot(), args...);
            model_ += bits;
        }
    }

    void takeFromBuffer() {
        Ref other = pb::buffer(randomBytes());
        // Half of the time this adds up to 7 bits, so that the source may end inside a byte.
        pbBufferAppendBits(other.slot(), random_(), upTo(1) * upTo(7));
        // Taking the buffer itself as the source covers edits that read from the storage they
        // change.
        PbBuffer* src = upTo(1) ? other : buffer_;
        Bits bits = bitsOf(src);
        const auto [offset, count] = rangeIn(bits);
        switch (upTo(5)) {
        case 0:
            return edit(FAMILY(), bits, src);
        case 4: {
            // Caller memory that may lie in the storage of the buffer that changes.
            const std::span whole = pb::bytes(src);
            const int64_t byteOffset = upTo(whole.size());
            // Offset and count are in bytes here, even in a step that counts in bits.
            const int64_t byteCount = upTo(whole.size() - byteOffset);
            return edit(FAMILY(Bytes), bitsOf(whole.subspan(byteOffset, byteCount)), whole.data() + byteOffset,
                        byteCount);
        }
        case 1:
            return edit(FAMILY(Leading), bits.substr(0, count * unit_), src, count);
        case 2:
            // Counted from the end: of 13 bits, the trailing byte is bits 5 to 12, which straddles
            // two bytes of storage.
            return edit(FAMILY(Trailing), bits.substr(bits.size() - count * unit_), src, count);
        case 3:
            return edit(FAMILY(Inner), bits.substr(offset * unit_, count * unit_), src, offset, count);
        default:
            // Outer means all but the range, which is what remains after the erase.
            return edit(FAMILY(Outer), bits.erase(offset * unit_, count * unit_), src, offset, count);
        }
    }

    void takeLiteral() {
        const int64_t value = random_();
        const int64_t count = upTo(64);
        const std::vector bytes = randomBytes();
        switch (upTo(5)) {
        case 0:
            return edit(FAMILY(Bits), lowBits(value, count), value, count);
        case 1:
            // The value is a full 64 bits wide, but its low eight are all that may arrive.
            return edit(FAMILY(Byte), lowBits(value, 8), value);
        case 2:
            // A run counts in bytes in both forms, whereas the counts for zeros and ones below are
            // in the unit of the step.
            return edit(FAMILY(ByteRun), bitsOf(std::vector(count, static_cast<uint8_t>(value))), value, count);
        case 3:
            return edit(FAMILY(Bytes), bitsOf(bytes), bytes.data(), std::ssize(bytes));
        case 4:
            return edit(FAMILY(Zero), Bits(count * unit_, '0'), count);
        default:
            return edit(FAMILY(One), Bits(count * unit_, '1'), count);
        }
    }

    void align() {
        // The zero bits missing to a whole byte: a length of 13 gives 3, a length of 16 none. The
        // negation wraps around, which is harmless as 8 divides the range of size_t.
        const Bits padding(-model_.size() % 8, '0');
        // The padding may go in anywhere; it is the total length that becomes a multiple of 8, not
        // the part before the index.
        const int64_t index = upTo(model_.size() / unit_);
        switch (upTo(2)) {
        case 0:
            model_.insert(index * unit_, padding);
            return EITHER_FORM(InsertAlignment)(buffer_.slot(), index);
        case 1:
            model_.insert(0, padding);
            return EITHER_FORM(PrependAlignment)(buffer_.slot());
        default:
            model_ += padding;
            return EITHER_FORM(AppendAlignment)(buffer_.slot());
        }
    }

    void remove() {
        // The offset matters to the inner and outer cases; the others start from an end.
        const auto [offset, count] = rangeIn(model_);
        switch (upTo(3)) {
        case 0:
            model_.erase(0, count * unit_);
            return EITHER_FORM(DelLeading)(buffer_.slot(), count);
        case 1:
            model_.resize(model_.size() - count * unit_);
            return EITHER_FORM(DelTrailing)(buffer_.slot(), count);
        case 2:
            model_.erase(offset * unit_, count * unit_);
            return EITHER_FORM(DelInner)(buffer_.slot(), offset, count);
        default:
            // Deleting the outer part keeps the range and drops both sides of it.
            model_ = model_.substr(offset * unit_, count * unit_);
            return EITHER_FORM(DelOuter)(buffer_.slot(), offset, count);
        }
    }

    void read() {
        const auto [offset, count] = rangeIn(model_);
        const Bits bits = model_.substr(offset * unit_, count * unit_);
        EXPECT_EQ(bitsOf(Ref(EITHER_FORM(Read)(buffer_, offset, count))), bits);

        // ReadBits takes its width in bits in both forms. The result sits at the low end with
        // zeros above: for 16 bits, 48 zeros are expected in front.
        const int64_t width = std::min<int64_t>(bits.size(), 64);
        EXPECT_EQ(lowBits(EITHER_FORM(ReadBits)(buffer_, offset, width), 64),
                  Bits(64 - width, '0') + bits.substr(0, width));

        // Rounds down, so an incomplete byte at the end of the range is not read.
        std::vector<uint8_t> bytes(bits.size() / 8);
        EITHER_FORM(ReadBytes)(buffer_, offset, bytes.data(), std::ssize(bytes));
        EXPECT_EQ(bitsOf(bytes), bits.substr(0, bytes.size() * 8));
        // Reading a byte needs eight bits at the offset, which an empty result does not promise.
        if (!bytes.empty()) {
            EXPECT_EQ(EITHER_FORM(ReadByte)(buffer_, offset), bytes[0]);
        }
    }

    /// Goes on with the whole bytes in a block that has no room at all: an adopted or a foreign one.
    void replaceStorage() {
        const std::span bytes = pb::bytes(buffer_);
        const int64_t size = std::ssize(bytes);
        // The new buffer takes over the copy. An empty one is made from null, as there is nothing
        // to duplicate.
        buffer_ = pbBufferCreateFromBytesUse(size > 0 ? pbMemDup(bytes.data(), size) : nullptr, size);
        if (upTo(1)) {
            // The block still belongs to the previous buffer. The reference handed over keeps that
            // buffer alive once the handle here is replaced.
            buffer_ = pbBufferCreateFromBytesUseWithRef(pbBufferBacking(buffer_), size, buffer_.obj());
        }
        // Bits past the last whole byte were not carried over, so the model drops them too.
        model_.resize(size * 8);
    }

    // The seed is the test parameter, so a failure repeats under the same one.
    std::mt19937_64 random_{static_cast<uint64_t>(GetParam())};
    int64_t unit_ = 8;  ///< The bits in which this step counts.
};

TEST_P(BufferModel, EditsAgreeAndLeaveHeldCopiesAlone) {
    // Stops at the first failure: once buffer and model differ, the later rounds would fail too
    // and tell nothing new.
    for (int round = 0; round < 4000 && !HasFailure(); ++round) {
        SCOPED_TRACE(round);
        // In about a quarter of the rounds a second handle shares the buffer, and the step must
        // then leave what it sees unchanged.
        const Ref<PbBuffer> held = upTo(3) == 0 ? buffer_ : nullptr;
        const Bits before = model_;
        step();
        EXPECT_EQ(bitsOf(buffer_), model_);
        if (held) {
            EXPECT_EQ(bitsOf(held), before);
            // Text of '0' and '1' sorts as the bits do, and a prefix comes before the longer one.
            // The difference gives 1, 0 or -1, as the buffer comparison must.
            EXPECT_EQ(pbBufferCompare(held, buffer_), (before > model_) - (before < model_));
        }
    }
}

// The end is excluded, so the seeds are 1, 2 and 3.
INSTANTIATE_TEST_SUITE_P(Seeds, BufferModel, testing::Range(1, 4));

}  // namespace
