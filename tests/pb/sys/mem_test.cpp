#include <pb/pb_json_decode.h>
#include <pb/pb_mem.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/scope.hpp>

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <vector>

#include "pb/exec/exec_support.hpp"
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

/// What the process holds in memory.
int64_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0;
    int64_t resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

/// About 3 MB of small objects.
std::string largeDocument() {
    std::string text = "[";
    for (int index = 0; index < 70'000; ++index) {
        text += R"({"id":)" + std::to_string(index) + R"(,"name":"host)" + std::to_string(index) + R"(","up":true},)";
    }
    text.back() = ']';
    return text;
}

/// The C library keeps freed memory for each thread's heap; a process must still not keep what all of them freed.
TEST(Mem, ThreadsThatEndGiveBackWhatTheyFreed) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's allocator keeps freed blocks by rules of its own";
#endif
    const Ref text = pb::buffer(largeDocument());
    const int64_t before = residentBytes();
    std::vector<Ref<PbThread>> threads;
    for (int index = 0; index < 8; ++index) {
        threads.push_back(test::spawn([&] {
            for (int round = 0; round < 3; ++round) {
                EXPECT_TRUE(pbJsonDecodeResultIsSuccess(Ref(pbJsonDecode(text, nullptr))));
            }
        }));
    }
    for (const Ref<PbThread>& thread : threads) {
        pbThreadJoin(thread);
    }
    // Each thread's heap may still keep some of its top: 600 MB stayed before, and more without any limits.
    EXPECT_LT(residentBytes() - before, 160 << 20);
}

TEST(Mem, MisuseAborts) {
    EXPECT_ABORT(pbMemAlloc(0), "size > 0");
    EXPECT_ABORT(pbMemAllocN(PB_INT_MAX / 2 + 1, 2), "PB_INT_MUL_OK( count, size )");
    EXPECT_ABORT(pbMemSet(nullptr, 0, 1), "");
}

}  // namespace
