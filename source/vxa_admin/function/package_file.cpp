#include "function/package_file.hpp"

#include <pb/pb_buffer.h>
#include <pb/pb_path_file.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/path.hpp>
#include <pb/cxx/scope.hpp>

#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <span>

#include "base/resource_file.hpp"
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

/// Leaves the name free, unless another job holds a file by it. Whatever else has it goes: a file left behind, a
/// symbolic link, or a hard link, whose file keeps its other names.
bool removeStaleEntry(int directory, const char* name) {
    struct stat status;
    if (fstatat(directory, name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno == ENOENT;
    }
    // Locked until the name has gone, so that no job can take the file meanwhile.
    const pb::Descriptor file(
        S_ISREG(status.st_mode) ? openat(directory, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC) : -1);
    if (file && flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
        return false;
    }
    return unlinkat(directory, name, 0) == 0 || errno == ENOENT;
}

/// A new file by the name, locked. No descriptor if another job has the name.
pb::Descriptor createFile(int directory, const char* name) {
    if (!removeStaleEntry(directory, name)) {
        return {};
    }
    pb::Descriptor file(openat(directory, name, O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file || flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
        return {};
    }
    // Another job may have taken it for a stale one before the lock, and deleted it.
    struct stat status;
    return fstat(file.get(), &status) == 0 && status.st_nlink > 0 ? std::move(file) : pb::Descriptor();
}

Ref<PbPath> descriptorPath(int descriptor) {
    return pb::path(descriptorName(descriptor));
}

/// The name that the path's last component has in its directory.
std::string entryOf(PbPath* path) {
    const std::optional text = pb::systemPath(path);
    return text ? text->substr(text->rfind('/') + 1) : std::string();
}

/// At most this much at once, so that a copy that is no longer wanted stops soon, and a worker on the same core, whose
/// priority is the same, runs between pieces rather than wait for the rest of the copying thread's time slice.
constexpr off_t copyPiece = 8 << 20;

/// From the offset on, to the end, or to the source's end if that comes first. False if it fails or is not wanted.
bool copyRange(int from, int to, off_t offset, off_t end, const Wanted& wanted) {
    if (lseek(to, offset, SEEK_SET) != offset) {
        return false;
    }
    while (offset < end) {
        if (!wanted()) {
            return false;
        }
        const ssize_t count = TEMP_FAILURE_RETRY(sendfile(to, from, &offset, std::min(end - offset, copyPiece)));
        if (count <= 0) {
            return count == 0;
        }
        sched_yield();
    }
    return true;
}

}  // namespace

/// No more than the size that the file had as it was opened, since whoever may write to it could make it grow for ever.
/// If it has shrunk meanwhile, the signature check tells. Its holes stay holes, which read as the zeros that they are,
/// and take neither time to copy nor room.
bool ShippedContent::copyInto(int file, const Wanted& wanted) const {
    const int from = from_.get();
    const pb::Descriptor to(open(descriptorName(file).c_str(), O_WRONLY | O_CLOEXEC));
    if (!to) {
        return false;
    }
    for (off_t offset = 0; offset < size_;) {
        const off_t data = lseek(from, offset, SEEK_DATA);
        if (data < 0 && errno == ENXIO) {
            break;  // no data from the offset on
        }
        const off_t hole = data < 0 ? -1 : lseek(from, data, SEEK_HOLE);
        if (hole < 0) {
            return false;
        }
        offset = std::min(hole, size_);
        if (data < offset && !copyRange(from, to.get(), data, offset, wanted)) {
            return false;
        }
    }
    return ftruncate(to.get(), size_) == 0;
}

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
    pb::Descriptor shippedDirectory;
    pb::Descriptor shipped = openResource(resource, &shippedDirectory);
    struct stat status;
    if (!shipped || fstat(shipped.get(), &status) != 0) {
        trace.failure("[vxaAdmin___FunctionPackageInstallImpCreate()] opening %o failed!", resource);
        return nullptr;
    }
    auto package = create(path, trace);
    if (package) {
        package->shipped_.emplace(std::move(shippedDirectory), entryOf(path), status.st_dev, status.st_ino);
        package->shippedContent_ = std::make_shared<const ShippedContent>(path, std::move(shipped), status.st_size);
    }
    return package;
}

std::unique_ptr<PackageFile> PackageFile::forUpload(PbPath* origin, int64_t size, const tr::Stream& trace) {
    auto package = create(origin, trace);
    if (package) {
        package->missingBytes_ = size;
    }
    return package;
}

/// A new file of the job's own in the working directory, named like the path's last component.
std::unique_ptr<PackageFile> PackageFile::create(PbPath* origin, const tr::Stream& trace) {
    Ref path = workingDirectory();
    if (!path) {
        trace.failure(
            "[vxaAdmin___FunctionPackageInstallImpCreate()] pbRuntimePath(PB_RUNTIME_PATH_DATA_TEMP) failed!");
        return nullptr;
    }
    pb::Descriptor directory = holdWorkingDirectory(path, trace);
    if (!directory) {
        trace.failure("[vxaAdmin___FunctionPackageInstallImpCreate()] pbPathDirectoryCreate(%o) failed!", path);
        return nullptr;
    }
    const Ref name = lastName(origin);
    if (!name) {
        trace.failure("[vxaAdmin___FunctionPackageInstallImpCreate()] pbPathComponentsLength(%o) == 0!", origin);
        return nullptr;
    }
    pbPathAppendComponentFilename(path.slot(), name);
    std::string entry = entryOf(path);
    pb::Descriptor file = entry.empty() ? pb::Descriptor() : createFile(directory.get(), entry.c_str());
    if (!file) {
        trace.failure("[vxaAdmin___FunctionPackageInstallImpCreate()] pbFileOpenByteSink(%o) failed!", path);
        return nullptr;
    }

    auto package = std::make_unique<PackageFile>(path);
    package->directory_ = std::move(directory);
    package->entry_ = std::move(entry);
    package->file_ = std::move(file);
    return package;
}

PackageFile::~PackageFile() {
    if (kept_) {
        return;
    }
    unlinkat(directory_.get(), entry_.c_str(), 0);
    if (installed_ && shipped_) {
        shipped_->remove();
    }
}

void PackageFile::Shipped::remove() const {
    struct stat status;
    if (fstatat(directory.get(), entry.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && status.st_dev == device &&
        status.st_ino == inode) {
        unlinkat(directory.get(), entry.c_str(), 0);
    }
}

Ref<PbPath> PackageFile::contentPath() const {
    return descriptorPath(file_.get());
}

pb::Descriptor PackageFile::shareContent() const {
    return pb::Descriptor(fcntl(file_.get(), F_DUPFD_CLOEXEC, 0));
}

Ref<PbPath> PackageFile::commandPath() const {
    // The number that the command gives the directory's descriptor, the first of the locks.
    Ref path = pb::path(descriptorName(3) + "/");
    pbPathAppendComponentFilename(path.slot(), name());
    return path;
}

Ref<PbString> PackageFile::pathForChild(PbString* file) const {
    const std::optional package = pb::systemPath(path_);
    const size_t directoryLength = package ? package->size() - entry_.size() : 0;
    const std::string text = pb::utf8(file);
    // Only a file of the working directory itself has a name below its descriptor.
    if (!package || text.rfind('/') + 1 != directoryLength ||
        text.compare(0, directoryLength, *package, 0, directoryLength) != 0) {
        return file;
    }
    return pb::string(descriptorName(directory_.get()) + "/" + text.substr(directoryLength));
}

Ref<PbString> PackageFile::name() const {
    return lastName(path_);
}

/// Opened for each write, so that an upload that waits for its bytes holds no more than its locks.
bool PackageFile::append(PbBuffer* data) {
    const std::span bytes = pb::bytes(data);
    const int64_t length = std::ssize(bytes);
    if (isComplete() || length > missingBytes_) {
        return false;
    }
    const pb::Descriptor to(open(descriptorName(file_.get()).c_str(), O_WRONLY | O_APPEND | O_CLOEXEC));
    if (!to || !pb::writeAll(to.get(), bytes)) {
        return false;
    }
    missingBytes_ -= length;
    return true;
}

std::vector<int> PackageFile::locks() const {
    return {directory_.get(), file_.get()};
}

}  // namespace vxa_admin
