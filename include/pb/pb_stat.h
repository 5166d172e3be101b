/// The status of a file, as a copy-on-write value.
#pragma once

#include <pb/pb_time.h>

PB_DECLARE_CLASS(PB_API, PbStat, pbStat);

PB_API PB_NEW(PbStat) pbStatCreate(void);
PB_API PB_NEW(PbStat) pbStatCreateFrom(PbStat* source);

/// In bytes; -1 when absent.
PB_API int64_t pbStatSize(PbStat* stat);
PB_API bool pbStatHasSize(PbStat* stat);
PB_API void pbStatSetSize(PbStat** stat, int64_t size);
PB_API void pbStatDelSize(PbStat** stat);

/// Null when absent.
PB_API PB_NEW(PbTime) pbStatModificationTime(PbStat* stat);
PB_API bool pbStatHasModificationTime(PbStat* stat);
PB_API void pbStatSetModificationTime(PbStat** stat, PbTime* modificationTime);
PB_API void pbStatDelModificationTime(PbStat** stat);
