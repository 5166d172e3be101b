/// The allocator of unique ids. Ids start at 0; the one given back last is the next to be handed out.
#pragma once

#include <cstdint>

constexpr int64_t PB___UNIQUE_INVALID = -1;

int64_t pb___UniqueGet();
void pb___UniquePut(int64_t uni);
