#include "function/package_file.hpp"

#include <pb/pb_buffer.h>
#include <pb/pb_path_file.h>
#include <pb/cxx/path.hpp>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include "base/working_directory.hpp"

namespace vxa_admin {
namespace {

/// Null if the path has none that a file can be given.
Ref<PbString> lastName(PbPath* path) {
    const int64_t length = pbPathComponentsLength(path);
    if (length == 0) {
        return nullptr;
    }
    const Ref name = pbPathComponentAt(path, length - 1);
    const std::u32string_view text = pb::chars(name);
    return text.empty() || text == U"." || text == U".." ? nullptr : name;
}

/// Creates the file if it is missing. No descriptor if another job has it.
pb::Descriptor lockFile(PbPath* path) {
    const std::optional name = pb::systemPath(path);
    pb::Descriptor file(name ? open(name->c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600) : -1);
    if (!file || flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
        return {};
    }
    // That job may have deleted it and let go since the open, and then the lock would not cover the name.
    struct stat status;
    return fstat(file.get(), &status) == 0 && status.st_nlink > 0 ? std::move(file) : pb::Descriptor();
}

}  // namespace

std::unique_ptr<PackageFile> PackageFile::fromResource(ResName* resource, const tr::Stream& trace) {
    const Ref path = resNameTryResolve(resource);
    if (!path) {
        trace.failure("[vxaAdmin___FunctionPackageInstallImpCreate()] resNameTryResolve(%o) failed!", resource);
        return nullptr;
    }
    // The job goes by the file's name, so a path without one is of no use.
    if (!lastName(path)) {
        trace.failure("[vxaAdmin___FunctionPackageInstallImpCreate()] pbPathComponentsLength(%o) == 0!", path);
        return nullptr;
    }
    return std::make_unique<PackageFile>(path, true);
}

std::unique_ptr<PackageFile> PackageFile::forUpload(PbPath* origin, int64_t size, const tr::Stream& trace) {
    Ref path = workingDirectory();
    if (!path) {
        trace.failure(
            "[vxaAdmin___FunctionPackageInstallImpCreate()] pbRuntimePath(PB_RUNTIME_PATH_DATA_TEMP) failed!");
        return nullptr;
    }
    pb::Descriptor directoryLock = holdWorkingDirectory(path, trace);
    if (!directoryLock) {
        trace.failure("[vxaAdmin___FunctionPackageInstallImpCreate()] pbPathDirectoryCreate(%o) failed!", path);
        return nullptr;
    }
    const Ref name = lastName(origin);
    if (!name) {
        trace.failure("[vxaAdmin___FunctionPackageInstallImpCreate()] pbPathComponentsLength(%o) == 0!", origin);
        return nullptr;
    }
    pbPathAppendComponentFilename(path.slot(), name);
    pb::Descriptor fileLock = lockFile(path);
    Ref<PbByteSink> sink = fileLock ? pbPathFileOpenByteSink(path) : nullptr;
    if (!sink) {
        trace.failure("[vxaAdmin___FunctionPackageInstallImpCreate()] pbFileOpenByteSink(%o) failed!", path);
        return nullptr;
    }

    auto file = std::make_unique<PackageFile>(path, false);
    file->directoryLock_ = std::move(directoryLock);
    file->fileLock_ = std::move(fileLock);
    file->sink_ = std::move(sink);
    file->missingBytes_ = size;
    return file;
}

PackageFile::~PackageFile() {
    if (!kept_ && (installed_ || !isResource_)) {
        pbPathFileDelete(path_);
    }
}

Ref<PbString> PackageFile::name() const {
    return lastName(path_);
}

bool PackageFile::append(PbBuffer* data) {
    const int64_t length = pbBufferLength(data);
    if (isComplete() || length > missingBytes_ || !pbByteSinkWrite(sink_, data)) {
        return false;
    }
    if (length == missingBytes_) {
        if (!pbByteSinkFlush(sink_)) {
            return false;
        }
        sink_ = nullptr;
    }
    missingBytes_ -= length;
    return true;
}

std::vector<int> PackageFile::locks() const {
    return fileLock_ ? std::vector{directoryLock_.get(), fileLock_.get()} : std::vector<int>();
}

}  // namespace vxa_admin
