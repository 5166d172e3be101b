// Replacing a file in one step: the new one is made complete and durable under another name, then renamed over it.

#include <pb/pb_path_file.h>

#include <pb/cxx/buffer.hpp>
#include <pb/cxx/scope.hpp>

#include <fcntl.h>
#include <linux/limits.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "io/file_name.hpp"
#include "io/temporary_file.hpp"

namespace {

constexpr int64_t permissionBits = 07777;

std::string directoryOf(const std::string& name) {
    const size_t slash = name.rfind('/');
    return slash == name.npos ? "./" : name.substr(0, slash + 1);
}

/// The system's name of the file, or nothing and errno set: a replacement gives the reason for every failure.
std::optional<std::string> fileNameOf(PbPath* path) {
    std::optional name = pb::systemFileName(path);
    if (!name) {
        errno = pbPathFlags(path) & PB_PATH_FLAG_DIRECTORY ? EISDIR : EINVAL;
    }
    return name;
}

/// Renaming would just as readily replace a device such as /dev/null.
bool isReplaceable(const std::string& name) {
    struct stat status;
    if (lstat(name.c_str(), &status) != 0 || S_ISREG(status.st_mode) || S_ISLNK(status.st_mode)) {
        return true;
    }
    errno = EINVAL;
    return false;
}

/// The rename is on the disk only once the directory is.
bool renameDurably(const std::string& oldName, const std::string& newName) {
    const pb::Descriptor directory(open(directoryOf(newName).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return directory && rename(oldName.c_str(), newName.c_str()) == 0 && fsync(directory.get()) == 0;
}

/// `setAccess` gets the descriptor of the new file, which until then only this process's user can open.
bool replace(const std::string& name, PbBuffer* content, auto setAccess) {
    const std::string directoryName = directoryOf(name);
    const pb::Descriptor directory(open(directoryName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory) {
        return false;
    }
    pb::removeLeftoverTemporaryFiles(directory.get());
    std::optional file = pb::TemporaryFile::create(directory.get(), directoryName);
    const bool replaced = file && pb::writeAll(file->descriptor(), pb::bytes(content)) &&
                          setAccess(file->descriptor()) && fsync(file->descriptor()) == 0 &&
                          file->replace(name.substr(name.rfind('/') + 1));
    // Removing the temporary file must not hide why it failed.
    const int error = errno;
    file.reset();
    errno = error;
    return replaced;
}

/// Where the old file lacks the attribute, the new one loses what it inherited from the directory.
bool copyAttribute(const char* oldName, int file, const char* attribute) {
    std::vector<char> value(XATTR_SIZE_MAX);
    const ssize_t size = getxattr(oldName, attribute, value.data(), value.size());
    if (size >= 0) {
        return fsetxattr(file, attribute, value.data(), size, 0) == 0 || errno == ENOTSUP;
    }
    if (errno != ENODATA && errno != ENOTSUP) {
        return false;
    }
    fremovexattr(file, attribute);
    return true;
}

/// The mode comes last, because a change of owner clears the set-ID bits. Until then the new owner may read the new
/// file no more than the old one.
bool copyAccess(const char* oldName, const struct stat& oldStatus, int file) {
    return fchmod(file, oldStatus.st_mode & 0600) == 0 && fchown(file, oldStatus.st_uid, oldStatus.st_gid) == 0 &&
           copyAttribute(oldName, file, "system.posix_acl_access") &&
           copyAttribute(oldName, file, "security.selinux") && fchmod(file, oldStatus.st_mode & permissionBits) == 0;
}

}  // namespace

bool pb___PathFileReplace(PbPath* path, PbBuffer* buf, int64_t mode) {
    PB_ASSERT(buf);
    PB_ASSERT_AS((mode & ~permissionBits) == 0, "( mode & ~permissionBits ) == 0");
    const auto name = fileNameOf(path);
    if (!name || !isReplaceable(*name)) {
        return false;
    }
    return replace(*name, buf, [=](int file) { return fchmod(file, static_cast<mode_t>(mode)) == 0; });
}

bool pb___PathFileReplaceWithFile(PbPath* path, PbPath* file) {
    const auto name = fileNameOf(path);
    const auto fileName = name ? fileNameOf(file) : std::nullopt;
    return name && fileName && isReplaceable(*name) && renameDurably(*fileName, *name);
}

void pb___PathFileRemoveReplaceLeftovers(PbPath* path) {
    const auto name = pb::systemFileName(path);
    const pb::Descriptor directory(name ? open(directoryOf(*name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1);
    if (directory) {
        pb::removeLeftoverTemporaryFiles(directory.get());
    }
}

bool pb___PathFileReplaceContent(PbPath* path, PbBuffer* buf, int64_t modeIfMissing) {
    PB_ASSERT(buf);
    const auto name = fileNameOf(path);
    if (!name) {
        return false;
    }
    char target[PATH_MAX];
    if (!realpath(name->c_str(), target)) {
        return errno == ENOENT && pb___PathFileReplace(path, buf, modeIfMissing);
    }
    struct stat status;
    if (stat(target, &status) != 0) {
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        errno = EINVAL;
        return false;
    }
    return replace(target, buf, [&](int file) { return copyAccess(target, status, file); });
}
