#include <pb/pb_mem.h>

#include <pb/cxx/scope.hpp>

#include <gtest/gtest.h>

#include <memory>

#include "support/abort.hpp"
#include "support/runtime.hpp"

namespace {

using Block = std::unique_ptr<char, pb::FreeWith<pbMemFree>>;

TEST(Mem, EmptyRangesNeedNoMemory) {
    EXPECT_EQ(pbMemCopy(nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(pbMemCompareN(nullptr, nullptr, 0, 8), 0);
    EXPECT_STREQ(Block(pbMemDupCstr(nullptr, 0)).get(), "");
}

TEST(Mem, CopiesOfTextAreTerminated) {
    EXPECT_STREQ(Block(pbMemDupCstr("abc", -1)).get(), "abc");
    EXPECT_STREQ(Block(pbMemDupCstr("abc", 2)).get(), "ab");
}

TEST(Mem, BytesCompareUnsigned) {
    EXPECT_EQ(pbMemCompare("a\x80", "a\x01", 2), 1);
    EXPECT_EQ(pbMemCompare("a\x01", "a\x80", 2), -1);
}

TEST(Mem, DebuggingFillsNewBlocks) {
    const test::RestartedRuntime runtime(PB_RUNTIME_FLAG_MEMORY_DEBUG);
    const Block block(static_cast<char*>(pbMemAlloc(40)));
    EXPECT_EQ(std::string(block.get(), 40), std::string(40, '\xFF'));
}

TEST(Mem, MisuseAborts) {
    EXPECT_ABORT(pbMemAlloc(0), "size > 0");
    EXPECT_ABORT(pbMemAllocN(PB_INT_MAX / 2 + 1, 2), "PB_INT_MUL_OK( count, size )");
    EXPECT_ABORT(pbMemSet(nullptr, 0, 1), "");
}

}  // namespace
