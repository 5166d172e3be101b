/// Random numbers from the operating system's generator, for any thread.
#pragma once

#include <pb/pb_api.h>

/// Appends random bytes.
PB_API void pbRandom(PbBuffer** buffer, int64_t byteCount);
PB_API void pbRandomBytes(void* bytes, int64_t byteCount);

/// 0 or 1.
PB_API int64_t pbRandomBit(void);
/// An integer whose low 0 to 64 bits are random, and the others 0.
PB_API int64_t pbRandomBits(int64_t bitCount);
/// 0 to 255.
PB_API int64_t pbRandomByte(void);
PB_API int64_t pbRandomInt(void);
PB_API int64_t pbRandomNonNegativeInt(void);
/// Both bounds are included, and may come in either order.
PB_API int64_t pbRandomNonNegativeIntRange(int64_t lowVal, int64_t highVal);
