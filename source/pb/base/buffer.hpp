/// The inside of a buffer, and the checks of the arguments that all its operations share.
#pragma once

#include <pb/pb_buffer.h>
#include <pb/cxx/object.hpp>

/// The content lies in one block, with room on both sides so that either end can change without moving it. It starts
/// at a byte boundary. The members that change a buffer are for its only holder, and take their ranges on trust.
struct PbBuffer : pb::Object<PbBuffer> {
    PbBuffer() = default;
    /// A copy of a range, in a block of its own.
    PbBuffer(const PbBuffer& src, uint64_t bitOffset, uint64_t bitCount);
    PbBuffer(const PbBuffer& src) : PbBuffer(src, 0, src.bitLength_) {}
    /// Takes the block over, unless `ref` is there to keep it alive.
    PbBuffer(uint8_t* block, uint64_t bitLength, PbObj* ref);
    PbBuffer& operator=(const PbBuffer&) = delete;
    ~PbBuffer();

    uint64_t bitLength() const { return bitLength_; }
    uint8_t* content() const { return backing_ + bitFspace_ / 8; }
    /// Whether the block is another's, so that it may be viewed but not written.
    bool isForeign() const { return ref_ != nullptr; }

    /// Inserts bits of any value.
    void makeRoom(uint64_t atBit, uint64_t bitCount);
    /// Keeps only a range that starts at a byte boundary. This alone works on a foreign block too.
    void narrow(uint64_t bitOffset, uint64_t bitCount);

    int64_t compare(const PbBuffer& other) const;
    PB_NEW(PbString) toString() const;

private:
    void resizeBlock(uint64_t bitFspace, uint64_t bitLength);
    void makeRoomByShifting(uint64_t atBit, uint64_t bitCount);
    void makeRoomByRebuilding(uint64_t atBit, uint64_t bitCount);
    void compact();

    uint64_t bitLength_ = 0;
    uint64_t bitFspace_ = 0;  ///< The room before the content: whole bytes.
    uint64_t bitBspace_ = 0;  ///< The room after it.
    uint8_t* backing_ = nullptr;
    Ref<PbObj> ref_;
};

/// An argument that counts bits or bytes, checked and as an unsigned count of bits. A failed check names the argument.
#define PB_BITS(argument)                                                                   \
    (PB_ASSERT_AS(argument >= 0, "PB___INT_UNSIGNED_FROM_PB_INT_CONV_OK( " #argument " )"), \
     static_cast<uint64_t>(argument))
#define PB_BYTES(argument)                                                                   \
    (PB_ASSERT_AS(PB_BITS(argument) <= UINT64_MAX / 8, "BYTES_TO_BITS_OK( " #argument " )"), \
     static_cast<uint64_t>(argument) * 8)

namespace pb {

/// Aborts with the expression unless the range that an operation works at lies inside the buffer.
inline void checkTargetRange(const PbBuffer& buf, uint64_t bitIdx, uint64_t bitCount, const char* expression) {
    PB_ASSERT_AS(bitIdx <= UINT64_MAX - bitCount, "PB___INT_UNSIGNED_ADD_OK( bitIdx, bitCount )");
    PB_ASSERT_AS(bitIdx + bitCount <= buf.bitLength(), expression);
}

/// The same for a range that is copied or deleted.
inline void checkSourceRange(const PbBuffer* src, uint64_t bitOffset, uint64_t bitCount,
                             const char* expression = "bitOffset + bitCount <= src->bitLength") {
    PB_ASSERT(src);
    PB_ASSERT_AS(bitOffset <= UINT64_MAX - bitCount, "PB___INT_UNSIGNED_ADD_OK( bitOffset, bitCount )");
    PB_ASSERT_AS(bitOffset + bitCount <= src->bitLength(), expression);
}

}  // namespace pb
