/// Memory blocks. Nothing here fails: exhausted memory, a negative size and an overflowing product abort.
/// The N forms take `count` elements of `size` bytes.
#pragma once

#include <pb/pb_api.h>

/// Sizes and counts must be greater than 0.
PB_API void* pbMemAlloc(int64_t size);
PB_API void* pbMemAllocN(int64_t count, int64_t size);
PB_API void* pbMemRealloc(void* block, int64_t newSize);
PB_API void* pbMemReallocN(void* block, int64_t count, int64_t size);
PB_API void* pbMemDup(const void* src, int64_t size);
PB_API void* pbMemDupN(const void* src, int64_t count, int64_t size);
/// A NUL-terminated copy; the length -1 means up to the source's NUL.
PB_API char* pbMemDupCstr(const char* src, int64_t srcLength);
/// Ignores null.
PB_API void pbMemFree(void* block);

/// A pointer may be null where the size is 0.
PB_API void* pbMemSet(void* block, int64_t fill, int64_t size);
PB_API void* pbMemSetN(void* block, int64_t fill, int64_t count, int64_t size);
PB_API void* pbMemCopy(void* dest, const void* src, int64_t size);
PB_API void* pbMemCopyN(void* dest, const void* src, int64_t count, int64_t size);
PB_API void* pbMemMove(void* dest, const void* src, int64_t size);
PB_API void* pbMemMoveN(void* dest, const void* src, int64_t count, int64_t size);
/// -1, 0 or 1, by unsigned bytes.
PB_API int64_t pbMemCompare(const void* a, const void* b, int64_t size);
PB_API int64_t pbMemCompareN(const void* a, const void* b, int64_t count, int64_t size);
