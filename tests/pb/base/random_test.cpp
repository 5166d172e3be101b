/*
 * Draws from the random functions so often that a bit, value or byte that cannot occur would be
 * noticed. Where a range is asked for, nothing outside it may turn up either. The last test lets
 * four threads draw at once and counts the distinct numbers.
 */
#include <pb/pb_random.h>

#include <pb/cxx/buffer.hpp>

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <thread>

namespace {

TEST(Random, EveryWantedBitVariesAndNoOther) {
    for (const int64_t bitCount : {0, 1, 13, 63, 64}) {
        uint64_t everSet = 0;
        uint64_t alwaysSet = UINT64_MAX;
        for (int draw = 0; draw < 200; ++draw) {
            const int64_t value = pbRandomBits(bitCount);
            everSet |= value;
            alwaysSet &= value;
        }
        // Shifting a 64-bit one by 64 is undefined, so that count has its own case. 13 bits give
        // 8191 and 0 bits give 0.
        EXPECT_EQ(everSet, bitCount == 64 ? UINT64_MAX : (uint64_t{1} << bitCount) - 1);
        EXPECT_EQ(alwaysSet, 0u);
    }
}

TEST(Random, RangeIncludesBothBoundsInEitherOrder) {
    std::set<int64_t> seen;
    for (int draw = 0; draw < 500; ++draw) {
        seen.insert(pbRandomNonNegativeIntRange(6, 3));
        ASSERT_GE(pbRandomNonNegativeIntRange(0, PB_INT_MAX), 0);
    }
    EXPECT_EQ(seen, (std::set<int64_t>{3, 4, 5, 6}));
    EXPECT_EQ(pbRandomNonNegativeIntRange(5, 5), 5);
}

TEST(Random, BytesAreAppended) {
    Ref<PbBuffer> buffer;
    // The buffer is still null here, and asking for no bytes must work on it.
    pbRandom(buffer.slot(), 0);
    buffer = pb::buffer("head");
    pbRandom(buffer.slot(), 10000);
    EXPECT_EQ(pbBufferLength(buffer), 10004);
    EXPECT_TRUE(pb::byteText(buffer).starts_with("head"));
    EXPECT_EQ(std::set(pb::bytes(buffer).begin(), pb::bytes(buffer).end()).size(), 256u);
}

TEST(Random, ThreadsNeverGetTheSameBytes) {
    constexpr size_t draws = 2000;
    std::array<std::set<int64_t>, 4> drawn;
    std::vector<std::jthread> threads;
    for (std::set<int64_t>& values : drawn) {
        threads.emplace_back([&values] {
            for (size_t draw = 0; draw < draws; ++draw) {
                values.insert(pbRandomInt());
            }
        });
    }
    // Clearing joins the threads, so the sets are complete before they are merged. Each thread
    // fills its own set and needs no lock.
    threads.clear();

    std::set<int64_t> all;
    for (std::set<int64_t>& values : drawn) {
        all.merge(values);
    }
    EXPECT_EQ(all.size(), drawn.size() * draws);
}

}  // namespace
