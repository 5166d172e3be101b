#pragma once

#include <cstdint>

/// For a thread that ends: gives the memory that the process has freed back to the system, once it has freed enough
/// since the last time to be worth the faults of taking it again.
void pb___MemGiveBackFreed();

/// For a worker that has run out of work: the same, but at most once a second. Gives the timestamp (see
/// timestamp.hpp) at which to ask again, or 0 when nothing waits to be given back.
int64_t pb___MemGiveBackFreedOrWhenDue();

/// `pbMemFree` of a block that `pbMemAlloc` gave for this size, without asking the C library what its size is.
void pb___MemFreeOfSize(void* block, int64_t size);
