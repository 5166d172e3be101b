/*
 * Holds a filesystem's size and available size, both required at creation. Each must be
 * non-negative, so unlike PbStat there is no marker for an absent value.
 */
#include <pb/pb_stat_filesystem.h>

#include <pb/cxx/object.hpp>

struct PbStatFilesystem : pb::Object<PbStatFilesystem> {
    int64_t size;
    int64_t availableSize;
};
PB_DEFINE_CLASS(PbStatFilesystem, pbStatFilesystem, PB_STAT_FILESYSTEM);

// The two sizes are checked separately and never against each other, so the setters may be called
// in either order.
PB_NEW(PbStatFilesystem) pbStatFilesystemCreate(int64_t size, int64_t availableSize) {
    PB_ASSERT(size >= 0);
    PB_ASSERT(availableSize >= 0);
    return pb::make<PbStatFilesystem>(size, availableSize);
}

PB_NEW(PbStatFilesystem) pbStatFilesystemCreateFrom(PbStatFilesystem* source) {
    return pb::copy(source);
}

int64_t pbStatFilesystemSize(PbStatFilesystem* statfs) {
    PB_ASSERT(statfs);
    return statfs->size;
}

void pbStatFilesystemSetSize(PbStatFilesystem** statfs, int64_t size) {
    PB_ASSERT(size >= 0);
    // Writes to what unshare returns, which is why the setter takes a pointer to the caller's
    // pointer.
    pb::unshare(statfs).size = size;
}

int64_t pbStatFilesystemAvailableSize(PbStatFilesystem* statfs) {
    PB_ASSERT(statfs);
    return statfs->availableSize;
}

void pbStatFilesystemSetAvailableSize(PbStatFilesystem** statfs, int64_t availableSize) {
    PB_ASSERT(availableSize >= 0);
    pb::unshare(statfs).availableSize = availableSize;
}
