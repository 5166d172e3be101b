#include <pb/pb_path_stat.h>

#include <pb/cxx/path.hpp>

#include <sys/stat.h>
#include <sys/statvfs.h>

PB_NEW(PbStat) pbPathStat(PbPath* path) {
    // The text of a path that is flagged as a directory ends in a separator, so stat refuses any other entry.
    const auto name = pb::systemPath(path);
    struct stat status;
    if (!name || stat(name->c_str(), &status) != 0) {
        return nullptr;
    }
    Ref result = pbStatCreate();
    if (S_ISREG(status.st_mode)) {
        pbStatSetSize(result.slot(), status.st_size);
    }
    if (const Ref modificationTime = pbTimeTryCreateFromTimeT(status.st_mtime)) {
        pbStatSetModificationTime(result.slot(), modificationTime);
    }
    return result;
}

PB_NEW(PbStatFilesystem) pbPathStatFilesystem(PbPath* path) {
    const auto name = pb::systemPath(path);
    struct statvfs status;
    if (!name || statvfs(name->c_str(), &status) != 0) {
        return nullptr;
    }
    // A count past the signed range is no count, even where the product is 0.
    const auto isCount = [](uint64_t count) { return count <= uint64_t{PB_INT_MAX}; };
    if (!isCount(status.f_frsize) || !isCount(status.f_blocks) || !isCount(status.f_bfree)) {
        return nullptr;
    }
    int64_t size = 0;
    int64_t availableSize = 0;
    if (__builtin_mul_overflow(status.f_frsize, status.f_blocks, &size) ||
        __builtin_mul_overflow(status.f_frsize, status.f_bfree, &availableSize)) {
        return nullptr;
    }
    return pbStatFilesystemCreate(size, availableSize);
}
