#include <pb/pb_mem.h>

#include <pb/pb_int.h>
#include <pb/pb_runtime.h>

#include <malloc.h>

#include <cstdlib>
#include <cstring>

#include "runtime/components.hpp"

namespace {

constinit bool fillNewBlocks = false;

/// By default the C library gives the top of a heap back to the system once more than 128 KiB of it is free, and maps
/// each block from 128 KiB apart, raising both limits only as it sees large blocks freed. A process that builds and
/// frees a large value again and again, such as a decoded document of many small objects, would then take its pages
/// anew from the system each time and fault on every one. The two limits are fixed at the highest that the C library
/// would raise them to: what a heap may keep unused at its top, and the size from which a block is mapped apart and
/// given back as soon as it is freed.
constexpr int keptFreeBytes = 64 << 20;
constexpr int mappedBlockBytes = 32 << 20;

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
    void* res = std::realloc(block, newSize);
    PB_ASSERT(res);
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
