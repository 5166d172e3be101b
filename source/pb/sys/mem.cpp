#include <pb/pb_mem.h>

#include <pb/pb_int.h>
#include <pb/pb_runtime.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "runtime/components.hpp"
#include "sys/mem.hpp"
#include "sys/timestamp.hpp"

namespace {

constinit bool fillNewBlocks = false;

/// By default the C library gives the top of a heap back to the system once more than 128 KiB of it is free, and maps
/// each block from 128 KiB apart, raising both limits only as it sees large blocks freed. A process that builds and
/// frees a large value again and again, such as a decoded document of many small objects, would then take its pages
/// anew from the system each time and fault on every one. So the two limits are fixed: what a heap may keep unused
/// at its top while the process is busy, and the size from which a block is mapped apart and given back as soon as it
/// is freed. The first must hold a decoded document of 10,000 objects.
constexpr int keptFreeBytes = 32 << 20;
constexpr int mappedBlockBytes = 32 << 20;

/// The limits hold for each heap: the C library makes one for each thread that allocates, up to eight for each
/// processor, and giving back shrinks the top of the first heap only. Another heap keeps free at its top no more than
/// was once in use in it, so no thread may allocate without a bound for others to free: a remote job's reader holds at
/// most the output that its client has not read. Once the process has freed this much since it last gave back, a
/// thread that runs out of work or ends gives back what is free.
constexpr int64_t givenBackStep = 16 << 20;
/// Giving back walks every heap, and the pages must then be faulted in again, so under a steady load of large requests
/// it is done at most this often.
constexpr int64_t givenBackInterval = 1000;  // milliseconds
constinit std::atomic<int64_t> givenBackAt = 0;

/// Each thread adds up its own, and adds it to the process's sum in steps, so that freeing contends for nothing. The
/// library is loaded with the program, so the count lies at a fixed offset from the thread, and no call finds it.
constexpr int64_t countedStep = 64 << 10;
[[gnu::tls_model("initial-exec")]] constinit thread_local int64_t freedByThisThread = 0;
constinit std::atomic<int64_t> freedSinceGivenBack = 0;

void countFreed(int64_t bytes) {
    freedByThisThread += bytes;
    if (freedByThisThread >= countedStep) {
        freedSinceGivenBack.fetch_add(std::exchange(freedByThisThread, 0), std::memory_order_relaxed);
    }
}

/// Adds what this thread has counted to the process's sum, and gives that sum.
int64_t addThisThreadsCount() {
    const int64_t freedHere = std::exchange(freedByThisThread, 0);
    return freedSinceGivenBack.fetch_add(freedHere, std::memory_order_relaxed) + freedHere;
}

int64_t totalSize(int64_t count, int64_t size) {
    PB_ASSERT(count >= 0);
    PB_ASSERT(size >= 0);
    PB_ASSERT_AS(PB_INT_MUL_OK(count, size), "PB_INT_MUL_OK( count, size )");
    return count * size;
}

/// Checks a block and its size. The C library's functions must not see a null pointer, even with the size 0.
bool hasBytes(const void* block, int64_t size) {
    PB_ASSERT(size >= 0);
    PB_ASSERT(block || size == 0);
    return size > 0;
}

}  // namespace

void pb___MemStartup() {
    fillNewBlocks = pbRuntimeFlags() & PB_RUNTIME_FLAG_MEMORY_DEBUG;
    // They stay after shut-down: they decide only when free memory goes back to the system.
    mallopt(M_TRIM_THRESHOLD, keptFreeBytes);
    mallopt(M_MMAP_THRESHOLD, mappedBlockBytes);
}

void pb___MemShutdown() {
    fillNewBlocks = false;
}

void pb___MemGiveBackFreed() {
    // Of two threads that find enough at once, only one gives it back.
    if (addThisThreadsCount() >= givenBackStep &&
        freedSinceGivenBack.exchange(0, std::memory_order_relaxed) >= givenBackStep) {
        malloc_trim(0);
        givenBackAt.store(pb___Timestamp(), std::memory_order_relaxed);
    }
}

int64_t pb___MemGiveBackFreedOrWhenDue() {
    if (addThisThreadsCount() < givenBackStep) {
        return 0;
    }
    const int64_t due = givenBackAt.load(std::memory_order_relaxed) + givenBackInterval;
    if (pb___Timestamp() < due) {
        return due;
    }
    pb___MemGiveBackFreed();
    return 0;
}

void* pbMemAlloc(int64_t size) {
    PB_ASSERT(size > 0);
    void* res = std::malloc(size);
    PB_ASSERT(res);
    return fillNewBlocks ? std::memset(res, 0xFF, size) : res;
}

void* pbMemAllocN(int64_t count, int64_t size) {
    return pbMemAlloc(totalSize(count, size));
}

void* pbMemRealloc(void* block, int64_t newSize) {
    PB_ASSERT(newSize > 0);
    const int64_t oldSize = block ? malloc_usable_size(block) : 0;
    void* res = std::realloc(block, newSize);
    PB_ASSERT(res);
    if (res != block) {
        countFreed(oldSize);
    }
    return res;
}

void* pbMemReallocN(void* block, int64_t count, int64_t size) {
    return pbMemRealloc(block, totalSize(count, size));
}

void* pbMemDup(const void* src, int64_t size) {
    return pbMemCopy(pbMemAlloc(size), src, size);
}

void* pbMemDupN(const void* src, int64_t count, int64_t size) {
    return pbMemDup(src, totalSize(count, size));
}

char* pbMemDupCstr(const char* src, int64_t srcLength) {
    PB_ASSERT(srcLength >= -1 && srcLength < PB_INT_MAX);
    PB_ASSERT(src || srcLength == 0);
    const int64_t length = srcLength == -1 ? std::strlen(src) : srcLength;
    auto* copy = static_cast<char*>(pbMemCopy(pbMemAlloc(length + 1), src, length));
    copy[length] = '\0';
    return copy;
}

void pbMemFree(void* block) {
    if (block) {
        countFreed(malloc_usable_size(block));
    }
    std::free(block);
}

void pb___MemFreeOfSize(void* block, int64_t size) {
    PB_ASSERT(block);
    countFreed(size);
    std::free(block);
}

void* pbMemSet(void* block, int64_t fill, int64_t size) {
    return hasBytes(block, size) ? std::memset(block, static_cast<uint8_t>(fill), size) : block;
}

void* pbMemSetN(void* block, int64_t fill, int64_t count, int64_t size) {
    return pbMemSet(block, fill, totalSize(count, size));
}

void* pbMemCopy(void* dest, const void* src, int64_t size) {
    return hasBytes(dest, size) && hasBytes(src, size) ? std::memcpy(dest, src, size) : dest;
}

void* pbMemCopyN(void* dest, const void* src, int64_t count, int64_t size) {
    return pbMemCopy(dest, src, totalSize(count, size));
}

void* pbMemMove(void* dest, const void* src, int64_t size) {
    return hasBytes(dest, size) && hasBytes(src, size) ? std::memmove(dest, src, size) : dest;
}

void* pbMemMoveN(void* dest, const void* src, int64_t count, int64_t size) {
    return pbMemMove(dest, src, totalSize(count, size));
}

int64_t pbMemCompare(const void* a, const void* b, int64_t size) {
    const int order = hasBytes(a, size) && hasBytes(b, size) ? std::memcmp(a, b, size) : 0;
    return (order > 0) - (order < 0);
}

int64_t pbMemCompareN(const void* a, const void* b, int64_t count, int64_t size) {
    return pbMemCompare(a, b, totalSize(count, size));
}
