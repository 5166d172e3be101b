#include <pb/pb_json_decode.h>
#include <pb/pb_mem.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/scope.hpp>

#include <gtest/gtest.h>
#include <unistd.h>

#include <barrier>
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

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();

/// What the process's blocks in use take. The sanitizer's allocator stands in for the C library's and keeps freed
/// blocks by rules of its own, so what a process holds there depends on how its threads happened to overlap; this it
/// counts exactly.
int64_t heldBytes() {
    return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
}

/// Still megabytes decoded, but few enough for eight threads to fit in what the thread sanitizer makes of them.
constexpr int documentObjects = 10'000;
#else
/// What the process holds in memory.
int64_t heldBytes() {
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0;
    int64_t resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

/// About 3 MB of text.
constexpr int documentObjects = 70'000;
#endif

/// A JSON array of small objects.
std::string largeDocument() {
    std::string text = "[";
    for (int index = 0; index < documentObjects; ++index) {
        text += R"({"id":)" + std::to_string(index) + R"(,"name":"host)" + std::to_string(index) + R"(","up":true},)";
    }
    text.back() = ']';
    return text;
}

/// Eight threads that each decode the document three times, and end. Each holds its document until all of them have
/// decoded theirs, so that every thread's heap grows however they are scheduled.
void decodeOnEightThreads(PbBuffer* text) {
    constexpr int threadCount = 8;
    std::barrier allHaveDecoded(threadCount);
    std::vector<Ref<PbThread>> threads;
    for (int index = 0; index < threadCount; ++index) {
        threads.push_back(test::spawn([&] {
            for (int round = 0; round < 3; ++round) {
                const Ref decoded = pbJsonDecode(text, nullptr);
                EXPECT_TRUE(pbJsonDecodeResultIsSuccess(decoded));
                allHaveDecoded.arrive_and_wait();
            }
        }));
    }
    for (const Ref<PbThread>& thread : threads) {
        pbThreadJoin(thread);
    }
}

/// The C library keeps freed memory for each thread's heap; a process must still not keep what all of them freed. Under
/// a sanitizer, whose allocator takes the place of the C library's, what is given back cannot be seen: there the test
/// checks only that the threads left nothing allocated.
TEST(Mem, ThreadsThatEndGiveBackWhatTheyFreed) {
    const Ref text = pb::buffer(largeDocument());
    const int64_t before = heldBytes();
    decodeOnEightThreads(text);
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // Nothing that the threads took is still allocated: a decoded document would be megabytes.
    EXPECT_LT(heldBytes() - before, 1 << 20);
#else
    // Each thread's heap may still keep some of its top, but not the documents that the threads decoded.
    EXPECT_LT(heldBytes() - before, 160 << 20);
#endif
}

TEST(Mem, MisuseAborts) {
    EXPECT_ABORT(pbMemAlloc(0), "size > 0");
    EXPECT_ABORT(pbMemAllocN(PB_INT_MAX / 2 + 1, 2), "PB_INT_MUL_OK( count, size )");
    EXPECT_ABORT(pbMemSet(nullptr, 0, 1), "");
}

}  // namespace
