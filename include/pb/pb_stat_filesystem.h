/// The capacity of a file system in bytes, as a copy-on-write value.
#pragma once

#include <pb/pb_obj.h>

PB_DECLARE_CLASS(PB_API, PbStatFilesystem, pbStatFilesystem);

PB_API PB_NEW(PbStatFilesystem) pbStatFilesystemCreate(int64_t size, int64_t availableSize);
PB_API PB_NEW(PbStatFilesystem) pbStatFilesystemCreateFrom(PbStatFilesystem* source);

PB_API int64_t pbStatFilesystemSize(PbStatFilesystem* statfs);
PB_API void pbStatFilesystemSetSize(PbStatFilesystem** statfs, int64_t size);

PB_API int64_t pbStatFilesystemAvailableSize(PbStatFilesystem* statfs);
PB_API void pbStatFilesystemSetAvailableSize(PbStatFilesystem** statfs, int64_t availableSize);
