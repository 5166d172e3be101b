/*
 * Supplies random bytes from the kernel and derives bits, integers and ranges from them. Requests
 * end in one shared pool, which buffers a small block and refills it when it runs dry. A lock in
 * the pool guards the block, so threads can draw at the same time without getting the same bytes.
 */
#include <pb/pb_random.h>

#include <pb/pb_buffer.h>
#include <pb/pb_int.h>
#include <pb/cxx/lock.hpp>

#include <sys/random.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <span>
#include <vector>

#include "runtime/components.hpp"

namespace {

/// Serves many small requests with one system call.
class Pool {
public:
    void take(std::span<uint8_t> dest) {
        pb::LockGuard guard(&lock_);
        while (!dest.empty()) {
            if (unused_.empty()) {
                refill();
            }
            // Bytes handed out leave the view and are not used again. With full refills, a first
            // request for 100 bytes leaves 28; a second one takes those 28, refills and takes 72
            // more.
            const size_t count = std::min(dest.size(), unused_.size());
            std::copy_n(unused_.begin(), count, dest.begin());
            unused_ = unused_.subspan(count);
            dest = dest.subspan(count);
        }
    }

private:
    /// getrandom is /dev/urandom without the descriptor, so there is nothing that could be missing or be inherited.
    void refill() {
        const ssize_t bytesRead = TEMP_FAILURE_RETRY(getrandom(bytes_.data(), bytes_.size(), 0));
        PB_ASSERT(bytesRead > 0);
        // The call may deliver fewer bytes than asked for, so only those delivered count as
        // unused.
        unused_ = std::span(bytes_).first(bytesRead);
    }

    pb::Lock lock_;
    std::array<uint8_t, 128> bytes_;
    std::span<const uint8_t> unused_;
};

constinit pb::State<Pool> pool;

}  // namespace

PB_DEFINE_COMPONENT(pb___Random, pool);

void pbRandom(PbBuffer** buffer, int64_t byteCount) {
    PB_ASSERT(buffer);
    PB_ASSERT(byteCount >= 0);
    PB_ASSERT(*buffer || !byteCount);
    if (byteCount > 0) {
        std::vector<uint8_t> bytes(byteCount);
        pool->take(bytes);
        pbBufferAppendBytes(buffer, bytes.data(), byteCount);
    }
}

void pbRandomBytes(void* bytes, int64_t byteCount) {
    PB_ASSERT(byteCount >= 0);
    PB_ASSERT(bytes || !byteCount);
    pool->take({static_cast<uint8_t*>(bytes), static_cast<size_t>(byteCount)});
}

int64_t pbRandomBit() {
    return pbRandomBits(1);
}

int64_t pbRandomBits(int64_t bitCount) {
    PB_ASSERT(bitCount >= 0);
    PB_ASSERT(bitCount <= PB_INT_BITS);
    // Three bits leave 0 to 7, zero bits leave 0, and the full width keeps the sign bit, so that
    // the result can be negative.
    return pbIntBitClearHighest(pbRandomInt(), PB_INT_BITS - bitCount);
}

int64_t pbRandomByte() {
    uint8_t byte;
    pbRandomBytes(&byte, 1);
    return byte;
}

int64_t pbRandomInt() {
    int64_t value;
    pbRandomBytes(&value, sizeof value);
    return value;
}

int64_t pbRandomNonNegativeInt() {
    return pbRandomBits(PB_INT_BITS - 1);
}

int64_t pbRandomNonNegativeIntRange(int64_t lowVal, int64_t highVal) {
    PB_ASSERT(lowVal >= 0);
    PB_ASSERT(highVal >= 0);
    if (lowVal == highVal) {
        return lowVal;
    }
    pbIntSortPair(&lowVal, &highVal);
    // Unsigned, because the range from 0 to PB_INT_MAX has one choice more than int64_t can count.
    // For 5 and 9 there are 5 choices, so a remainder of 0 to 4 gives 5 to 9.
    const uint64_t choices = static_cast<uint64_t>(highVal - lowVal) + 1;
    return lowVal + pbRandomNonNegativeInt() % choices;
}
