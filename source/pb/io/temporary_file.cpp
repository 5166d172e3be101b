#include "io/temporary_file.hpp"

#include <pb/pb_random.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "io/path_trust.hpp"

namespace pb {
namespace {

// Hidden and without the file's extension, so that programs which read a whole directory pass it over. Only this form
// is locked while it is in use: earlier versions wrote ".replace-" and mkostemp's six characters without a lock, as
// other programs may, so a file of that name that no one holds locked can still be a living process's.
constexpr std::string_view namePrefix = ".replace-locked-";
constexpr std::string_view nameCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr size_t nameSuffixLength = 6;
constexpr int maxNameAttempts = 16;

bool isTemporaryName(std::string_view name) {
    return name.size() == namePrefix.size() + nameSuffixLength && name.starts_with(namePrefix) &&
           std::ranges::all_of(name.substr(namePrefix.size()),
                               [](char ch) { return nameCharacters.find(ch) != nameCharacters.npos; });
}

std::string randomName() {
    uint8_t bytes[nameSuffixLength];
    pbRandomBytes(bytes, sizeof bytes);
    std::string name(namePrefix);
    for (const uint8_t byte : bytes) {
        name += nameCharacters[byte % nameCharacters.size()];
    }
    return name;
}

bool lock(int file) {
    return flock(file, LOCK_EX | LOCK_NB) == 0;
}

bool sameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

/// A leftover is a plain file with no other name, which no living process holds locked. Only a plain file is opened,
/// since opening a device can have effects. Where others may add entries, only a file of this user can be one: the
/// name alone does not show that a replacement made it.
void removeIfLeftover(int directory, const char* name, bool othersMayAdd) {
    struct stat named;
    if (fstatat(directory, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode) || named.st_nlink != 1 ||
        (othersMayAdd && named.st_uid != geteuid())) {
        return;
    }
    const Descriptor file(openat(directory, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened;
    struct stat locked;
    if (file && fstat(file.get(), &opened) == 0 && sameFile(named, opened) && lock(file.get()) &&
        fstatat(directory, name, &locked, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(opened, locked)) {
        unlinkat(directory, name, 0);
    }
}

std::vector<std::string> temporaryNames(int directory) {
    std::vector<std::string> names;
    Descriptor listed(openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const std::unique_ptr<DIR, FreeWith<closedir>> stream(listed ? fdopendir(listed.get()) : nullptr);
    if (!stream) {
        return names;
    }
    static_cast<void>(listed.leak());  // the stream closes it
    while (const dirent* entry = readdir(stream.get())) {
        if (isTemporaryName(entry->d_name)) {
            names.emplace_back(entry->d_name);
        }
    }
    return names;
}

/// The fallback where the file system cannot make a file without a name. Until it is locked, a replacement in another
/// process may take it for a leftover.
Descriptor createNamed(const std::string& directoryName, std::string& name) {
    for (int attempt = 0; attempt < maxNameAttempts; ++attempt) {
        std::string path = directoryName + std::string(namePrefix) + "XXXXXX";
        Descriptor file(mkostemp(path.data(), O_CLOEXEC));
        if (!file) {
            return {};
        }
        struct stat status;
        if (lock(file.get()) && fstat(file.get(), &status) == 0 && status.st_nlink > 0) {
            name = path.substr(directoryName.size());
            return file;
        }
        // Taken for a leftover: the replacement that took it removes it.
    }
    return {};
}

}  // namespace

std::optional<TemporaryFile> TemporaryFile::create(int directory, const std::string& directoryName) {
    Descriptor unnamed(openat(directory, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (unnamed) {
        return TemporaryFile(directory, std::move(unnamed), {});
    }
    // A kernel without unnamed files takes it for the opening of a directory.
    if (errno != EOPNOTSUPP && errno != EISDIR) {
        return std::nullopt;
    }
    std::string name;
    Descriptor named = createNamed(directoryName, name);
    return named ? std::optional(TemporaryFile(directory, std::move(named), std::move(name))) : std::nullopt;
}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : directory_(other.directory_), file_(std::move(other.file_)), name_(std::exchange(other.name_, {})) {}

TemporaryFile::~TemporaryFile() {
    if (!name_.empty()) {
        unlinkat(directory_, name_.c_str(), 0);
    }
}

bool TemporaryFile::replace(const std::string& entry) {
    if (!giveName() || renameat(directory_, name_.c_str(), directory_, entry.c_str()) != 0) {
        return false;
    }
    name_.clear();
    return fsync(directory_) == 0;
}

/// A rename needs a name to start from. The file is locked before it has one, so no clean-up takes it meanwhile.
bool TemporaryFile::giveName() {
    if (!name_.empty()) {
        return true;
    }
    if (!lock(file_.get())) {
        return false;
    }
    const std::string descriptorName = "/proc/self/fd/" + std::to_string(file_.get());
    for (int attempt = 0; attempt < maxNameAttempts; ++attempt) {
        std::string name = randomName();
        // The first form needs a privilege that root has; the second needs /proc.
        if (linkat(file_.get(), "", directory_, name.c_str(), AT_EMPTY_PATH) == 0 ||
            (errno != EEXIST &&
             linkat(AT_FDCWD, descriptorName.c_str(), directory_, name.c_str(), AT_SYMLINK_FOLLOW) == 0)) {
            name_ = std::move(name);
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}

void removeLeftoverTemporaryFiles(int directory) {
    const bool othersMayAdd = othersMayChangeEntries(directory);
    for (const std::string& name : temporaryNames(directory)) {
        removeIfLeftover(directory, name.c_str(), othersMayAdd);
    }
}

}  // namespace pb
