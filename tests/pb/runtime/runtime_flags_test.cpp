/*
 * Checks that runtime flags are normalized by the function itself, in conversion to and from text,
 * and at start-up.
 */
#include <pb/pb_runtime_flags.h>

#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>

#include "support/runtime.hpp"

namespace {

TEST(RuntimeFlags, NormalizingDropsWhatLacksItsPrerequisite) {
    // With all bits set, the lowest one alone survives; without it, bits 1 to 14 remain. The value
    // 0x310 keeps just 0x10, whereas 0x290 stays whole.
    const std::pair<int64_t, int64_t> cases[] = {
        {-1, 0x1}, {-2, 0x7FFE}, {0x3E0, 0}, {0x310, 0x10}, {0x290, 0x290}, {0x2000, 0}, {0x8000, 0}, {0x4804, 0x4804},
    };
    for (const auto& [given, normalized] : cases) {
        EXPECT_EQ(pbRuntimeFlagsNormalize(given), normalized) << std::hex << given;
    }
}

TEST(RuntimeFlags, TextIsNormalizedBothWays) {
    EXPECT_EQ(pbRuntimeFlagsFromString(Ref(pbRuntimeFlagsToString(0x7FFE))), 0x7FFE);
    EXPECT_EQ(pbRuntimeFlagsFromString(pb::string("PB_RUNTIME_FLAG_OBJECT_ORIGIN")), 0);
    EXPECT_EQ(pb::utf8(Ref(pbRuntimeFlagsToString(0x2002))), "PB_RUNTIME_FLAG_SYSTEM");
}

TEST(RuntimeFlags, StartUpKeepsThemNormalized) {
    // It has to exist before the flags are read.
    const test::RestartedRuntime runtime(PB_RUNTIME_FLAG_OBJECT_ORIGIN | PB_RUNTIME_FLAG_SERVER);
    EXPECT_EQ(pbRuntimeFlags(), PB_RUNTIME_FLAG_SERVER);
}

}  // namespace
