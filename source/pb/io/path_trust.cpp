// A path is walked one entry at a time, from descriptor to descriptor, so that what is checked is what is opened: a
// name that another user changes meanwhile cannot lead elsewhere.

#include <pb/pb_path_trust.h>

#include <pb/pb_location.h>
#include <pb/pb_path_file.h>
#include <pb/pb_store_encoding.h>
#include <pb/cxx/path.hpp>
#include <pb/cxx/scope.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <deque>
#include <optional>
#include <string>

#include "io/path_trust.hpp"

namespace {

/// As many as the system follows in one name.
constexpr int maxLinks = 40;

// The reasons that a command can mend.
constexpr char othersWriteDirectory[] = "group or others may write to the directory that holds it";
constexpr char othersWriteEntry[] = "its group or others may write to it";
constexpr char othersReadEntry[] = "its group or others may read it";

bool hasTrustedOwner(const struct stat& status) {
    return status.st_uid == 0 || status.st_uid == geteuid();
}

bool othersMayWrite(const struct stat& status) {
    return status.st_mode & (S_IWGRP | S_IWOTH);
}

/// Why others could change an entry of the directory, or null if they cannot.
const char* distrustDirectory(int directory) {
    struct stat status;
    if (fstat(directory, &status) != 0) {
        return "the owner and mode of the directory that holds it are unknown";
    }
    if (!hasTrustedOwner(status)) {
        return "the directory that holds it belongs to another user";
    }
    return othersMayWrite(status) ? othersWriteDirectory : nullptr;
}

/// A file that holds a private key is a secret: others may not read it either.
const char* distrustEntry(int entry, bool secret) {
    struct stat status;
    if (fstat(entry, &status) != 0) {
        return "its owner and mode are unknown";
    }
    if (!hasTrustedOwner(status)) {
        return "it belongs to another user";
    }
    if (othersMayWrite(status)) {
        return othersWriteEntry;
    }
    return secret && (status.st_mode & (S_IRGRP | S_IROTH)) ? othersReadEntry : nullptr;
}

/// The last entry of a path, found in the directory that holds it. The entry is null when nothing has its name.
struct Place {
    pb::Descriptor directory;
    std::string name;
    pb::Descriptor entry;
};

/// Puts the components of a name before those still to be walked, leaving out empty ones and ".".
void prepend(std::deque<std::string>& pending, std::string_view name) {
    std::deque<std::string> components;
    while (!name.empty()) {
        const size_t end = std::min(name.find('/'), name.size());
        if (const std::string_view component = name.substr(0, end); !component.empty() && component != ".") {
            components.emplace_back(component);
        }
        name.remove_prefix(std::min(end + 1, name.size()));
    }
    pending.insert(pending.begin(), components.begin(), components.end());
}

std::optional<std::string> linkTarget(int link) {
    std::string target(PATH_MAX, '\0');
    const ssize_t length = readlinkat(link, "", target.data(), target.size());
    if (length <= 0 || static_cast<size_t>(length) >= target.size()) {
        return std::nullopt;
    }
    target.resize(static_cast<size_t>(length));
    return target;
}

constexpr char noSuchFile[] = "no such file";

const char* failure() {
    switch (errno) {
    case ENOENT:
        return noSuchFile;
    case ENOTDIR:
        return "it is not a directory";
    default:
        return "it cannot be opened";
    }
}

/// The name through which the very file of the descriptor is opened again.
std::string descriptorName(int descriptor) {
    return "/proc/self/fd/" + std::to_string(descriptor);
}

/// Where the descriptor leads, for a command that the user can run.
std::string nameOf(int descriptor) {
    std::string name(PATH_MAX, '\0');
    const ssize_t length = readlink(descriptorName(descriptor).c_str(), name.data(), name.size());
    name.resize(length > 0 && static_cast<size_t>(length) < name.size() ? static_cast<size_t>(length) : 0);
    return name;
}

/// The command that mends a refusal of the mode, or nothing. A directory that many users share, such as /tmp, stays
/// as it is: the file belongs elsewhere.
std::string mend(const char* reason, int directory, int entry, bool secret) {
    if (reason == othersWriteEntry || reason == othersReadEntry) {
        return std::string("; run 'chmod ") + (secret ? "600 " : "go-w ") + nameOf(entry) + "'";
    }
    struct stat status;
    if (reason == othersWriteDirectory && fstat(directory, &status) == 0 && !(status.st_mode & S_ISVTX)) {
        return "; run 'chmod go-w " + nameOf(directory) + "'";
    }
    return {};
}

/// Follows the name to its last entry. Null, and the reason in `reason`, when it is not safe to follow it there.
std::optional<Place> reach(std::string_view name, const char*& reason) {
    pb::Descriptor directory(open(name.starts_with('/') ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    std::deque<std::string> pending;
    prepend(pending, name);
    int links = 0;
    while (directory && !pending.empty()) {
        std::string component = std::move(pending.front());
        pending.pop_front();
        pb::Descriptor entry(openat(directory.get(), component.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat status;
        if (!entry || fstat(entry.get(), &status) != 0) {
            if (errno == ENOENT && pending.empty() && component != "..") {
                return Place{std::move(directory), std::move(component), {}};
            }
            reason = failure();
            return std::nullopt;
        }
        if (S_ISLNK(status.st_mode)) {
            if (!hasTrustedOwner(status) || distrustDirectory(directory.get())) {
                reason = hasTrustedOwner(status) ? "it is reached through a link in a directory that others may write"
                                                 : "it is reached through a link that another user owns";
                return std::nullopt;
            }
            const std::optional target = linkTarget(entry.get());
            if (!target || ++links > maxLinks) {
                reason = "it is reached through too many links";
                return std::nullopt;
            }
            if (target->starts_with('/')) {
                directory = pb::Descriptor(open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
            }
            prepend(pending, *target);
            continue;
        }
        // The directory that holds ".." is the one above it, which this walk has not opened.
        if (pending.empty() && component != "..") {
            return Place{std::move(directory), std::move(component), std::move(entry)};
        }
        if (!S_ISDIR(status.st_mode)) {
            reason = "a component of its path is not a directory";
            return std::nullopt;
        }
        directory = std::move(entry);
    }
    reason = directory ? "it names no entry of a directory" : failure();
    return std::nullopt;
}

/// Where the path leads, if it is safe to go there; otherwise the reason.
std::optional<Place> reachPath(PbPath* path, std::string& reason) {
    const std::optional name = pb::systemPath(path);
    const char* why = name ? nullptr : "it has no name in this system";
    std::optional place = name ? reach(*name, why) : std::nullopt;
    if (place && (why = distrustDirectory(place->directory.get()))) {
        reason = why + mend(why, place->directory.get(), -1, false);
        return std::nullopt;
    }
    if (!place) {
        reason = why;
    }
    return place;
}

pb::Descriptor openTrusted(PbPath* path, int flags, bool secret, std::string& reason) {
    const std::optional place = reachPath(path, reason);
    if (!place) {
        return {};
    }
    const int directory = place->directory.get();
    const char* entry = place->name.c_str();
    if (!place->entry && (flags & O_CREAT) && (flags & O_DIRECTORY)) {
        mkdirat(directory, entry, 0711);
    }
    pb::Descriptor file(openat(directory, entry, (flags & ~O_CREAT) | O_NOFOLLOW | O_CLOEXEC));
    if (!file) {
        reason = failure();
    } else if (const char* why = distrustEntry(file.get(), secret)) {
        reason = why + mend(why, directory, file.get(), secret);
        return {};
    }
    return file;
}

pb::Descriptor directoryThroughTrustedLinks(std::string_view name, const char*& reason) {
    const std::string_view trimmed = name.substr(0, std::max<size_t>(name.find_last_not_of('/') + 1, 1));
    // A name of no entry is the root or the working directory, which are reached through no link.
    if (trimmed == "/" || trimmed == ".") {
        pb::Descriptor directory(open(std::string(trimmed).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        reason = directory ? nullptr : failure();
        return directory;
    }
    // The walk ends at an entry of a directory, which "." and ".." are not.
    const size_t slash = trimmed.rfind('/');
    if (const std::string_view last = trimmed.substr(slash + 1); last == "." || last == "..") {
        const std::string_view rest = slash == trimmed.npos ? "." : trimmed.substr(0, slash + 1);
        pb::Descriptor below = directoryThroughTrustedLinks(rest, reason);
        if (!below || last == ".") {
            return below;
        }
        pb::Descriptor above(openat(below.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
        reason = above ? nullptr : failure();
        return above;
    }
    std::optional place = reach(trimmed, reason);
    // The walk has followed every link, so the entry is what the name leads to.
    struct stat status;
    if (place && !place->entry) {
        reason = "the directory that holds it does not exist";
    } else if (place && (fstat(place->entry.get(), &status) != 0 || !S_ISDIR(status.st_mode))) {
        reason = "a component of its path is not a directory";
    }
    return place && !reason ? std::move(place->entry) : pb::Descriptor();
}

/// Why a file at this name must not be written to, or null. Others could read what the file of another user gets, and
/// where they may change the directory's entries, that user may have put it there for root to find.
const char* distrustWritten(int directory, const struct stat& status) {
    if (S_ISLNK(status.st_mode)) {
        return "it is a symbolic link";
    }
    if (!S_ISREG(status.st_mode)) {
        return "it is not a regular file";
    }
    return !hasTrustedOwner(status) && distrustDirectory(directory)
               ? "it belongs to another user and lies in a directory that others may write"
               : nullptr;
}

/// Nothing but a regular file is opened, so that no FIFO can hold this process in open(2), and no device can notice.
pb::Descriptor openForWriting(PbPath* path, int flags, int mode, const char*& reason) {
    const std::optional name = pb::systemPath(path);
    if (!name) {
        reason = "it has no name in this system";
        return {};
    }
    const size_t slash = name->rfind('/');
    const pb::Descriptor directory =
        directoryThroughTrustedLinks(slash == std::string::npos ? "." : name->substr(0, slash + 1), reason);
    const std::string entry = name->substr(slash + 1);
    if (!directory) {
        return {};
    }
    // Another user may create or remove the entry meanwhile, so a creation that finds it there looks again.
    constexpr int maxLooks = 8;
    for (int look = 0; look < maxLooks; ++look) {
        const pb::Descriptor found(openat(directory.get(), entry.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!found && errno == ENOENT && (flags & O_CREAT)) {
            const int exclusive = flags | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
            if (pb::Descriptor file(openat(directory.get(), entry.c_str(), exclusive, mode)); file || errno != EEXIST) {
                reason = file ? nullptr : failure();
                return file;
            }
            continue;
        }
        struct stat status;
        if (!found || fstat(found.get(), &status) != 0) {
            reason = failure();
            return {};
        }
        if ((reason = distrustWritten(directory.get(), status))) {
            return {};
        }
        // The very file that was checked, opened anew for writing.
        const int reopened = (flags & ~(O_CREAT | O_EXCL)) | O_NOCTTY | O_CLOEXEC;
        pb::Descriptor file(open(descriptorName(found.get()).c_str(), reopened));
        reason = file ? nullptr : failure();
        return file;
    }
    reason = "other users keep creating and removing it";
    return {};
}

/// Why the directory that would hold the file at the name does not exist, and what mends that. The nearest directory
/// above it that does exist tells: where it belongs to another user, what root created below it would lock that user
/// out of their own tree; nothing is made on a read-only file system; and the data directory is not made where group or
/// others may write.
std::string missingDirectory(const std::string& name) {
    const std::string missing = "the directory that holds it does not exist";
    const std::string install = "; run 'install -d -m 0700 " + name.substr(0, name.find_last_of('/') + 1) + "'";
    // Up to the root, or to the working directory for a relative name.
    size_t slash = name.size();
    do {
        slash = slash == 0 ? std::string::npos : name.rfind('/', slash - 1);
        const std::string above = slash == std::string::npos ? "." : name.substr(0, std::max<size_t>(slash, 1));
        const char* reason = nullptr;
        const pb::Descriptor directory = directoryThroughTrustedLinks(above, reason);
        if (!directory) {
            continue;
        }
        struct stat status;
        struct statvfs fileSystem;
        if (fstat(directory.get(), &status) != 0 || !hasTrustedOwner(status)) {
            return missing + ", and would lie in another user's directory";
        }
        if (fstatvfs(directory.get(), &fileSystem) == 0 && (fileSystem.f_flag & ST_RDONLY)) {
            return missing + ", and cannot be made on a read-only file system";
        }
        // A directory that many users share, such as /tmp, stays as it is: no one else may rename what is made there.
        if (othersMayWrite(status) && !(status.st_mode & S_ISVTX)) {
            return missing + ", and none is made in a directory that group or others may write" +
                   mend(othersWriteDirectory, directory.get(), -1, false);
        }
        break;
    } while (slash != std::string::npos && slash != 0);
    return missing + install;
}

Ref<PbPath> descriptorPath(int descriptor) {
    return pb::path(descriptorName(descriptor));
}

PB_NEW(PbBuffer) readTrusted(PbPath* path, int64_t maxBytes, bool secret, PbString** optionalReason) {
    PB_ASSERT(path);
    PB_ASSERT(maxBytes >= -1);
    std::string reason;
    const pb::Descriptor file = openTrusted(path, O_RDONLY | O_NONBLOCK, secret, reason);
    Ref content = file ? pbPathFileReadBuffer(descriptorPath(file.get()), maxBytes) : nullptr;
    if (file && !content) {
        reason = "it cannot be read";
    }
    if (!reason.empty()) {
        pb::giveOut(optionalReason, pb::string(reason));
    }
    return content;
}

PB_NEW(PbStore) readTrustedStore(PbPath* path, bool secret, PbStoreHeader** optionalHeader, PbString** optionalReason) {
    if (optionalHeader) {
        pb::assign(optionalHeader, nullptr);
    }
    const Ref content = readTrusted(path, -1, secret, optionalReason);
    return content ? pbStoreTryDecode(content, Ref(pbLocationCreateWithPath(path)), optionalHeader) : nullptr;
}

}  // namespace

bool pb::othersMayChangeEntries(int directory) {
    return distrustDirectory(directory) != nullptr;
}

bool pb::createDirectoryThroughTrustedLinks(PbPath* path) {
    const std::optional name = systemPath(path);
    const char* reason = nullptr;
    const std::optional place = name ? reach(*name, reason) : std::nullopt;
    // Where the readers would refuse what lies there, as in another user's home, nothing is created.
    return place && !place->entry && !distrustDirectory(place->directory.get()) &&
           mkdirat(place->directory.get(), place->name.c_str(), 0711) == 0;
}

pb::Descriptor pb::openDirectoryThroughTrustedLinks(PbPath* path) {
    const std::optional name = systemPath(path);
    const char* reason = nullptr;
    return name ? directoryThroughTrustedLinks(*name, reason) : Descriptor();
}

int pb___PathTrustedOpen(PbPath* path, int flags, PbString** optionalReason) {
    PB_ASSERT(path);
    std::string reason;
    pb::Descriptor file = openTrusted(path, flags, false, reason);
    if (!reason.empty()) {
        pb::giveOut(optionalReason, pb::string(reason));
    }
    return file.leak();
}

PB_NEW(PbBuffer) pb___PathTrustedReadBuffer(PbPath* path, int64_t maxBytes, PbString** optionalReason) {
    return readTrusted(path, maxBytes, false, optionalReason);
}

PB_NEW(PbStore) pb___PathTrustedReadStore(PbPath* path, PbStoreHeader** optionalHeader, PbString** optionalReason) {
    return readTrustedStore(path, false, optionalHeader, optionalReason);
}

PB_NEW(PbBuffer) pb___PathSecretReadBuffer(PbPath* path, int64_t maxBytes, PbString** optionalReason) {
    return readTrusted(path, maxBytes, true, optionalReason);
}

PB_NEW(PbStore) pb___PathSecretReadStore(PbPath* path, PbStoreHeader** optionalHeader, PbString** optionalReason) {
    return readTrustedStore(path, true, optionalHeader, optionalReason);
}

bool pb___PathTrustedForReplacing(PbPath* path, PbString** optionalReason) {
    PB_ASSERT(path);
    std::string reason;
    const std::optional place = reachPath(path, reason);
    struct stat status;
    const std::string name = pb::systemPath(path).value_or("");
    if (!place && reason == noSuchFile) {
        reason = missingDirectory(name);
    } else if (place && place->entry && (fstat(place->entry.get(), &status) != 0 || !hasTrustedOwner(status))) {
        reason = "it belongs to another user";
    }
    if (!reason.empty()) {
        pb::giveOut(optionalReason, pb::string(reason));
    }
    return reason.empty();
}

int pb___PathOpenForWriting(PbPath* path, int flags, int mode, PbString** optionalReason) {
    PB_ASSERT(path);
    const char* reason = nullptr;
    pb::Descriptor file = openForWriting(path, flags, mode, reason);
    if (reason) {
        pb::giveOut(optionalReason, pb::string(reason));
    }
    return file.leak();
}
