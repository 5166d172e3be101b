// Walks go from descriptor to descriptor by the entries' own bytes. So they reach names that are not UTF-8, and a
// symbolic link cannot lead them out of the tree, not even one that appears on the way.

#include <pb/pb_path_directory.h>

#include <pb/pb_vector.h>
#include <pb/cxx/path.hpp>
#include <pb/cxx/scope.hpp>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct Entry {
    std::string name;
    // False for a symbolic link, even one that leads to a directory, so the walks treat a link as
    // a plain entry.
    bool isDirectory;
};

struct Directory {
    // Owns the descriptor too: closedir closes both, so descriptor() is good only while this
    // object lives.
    std::unique_ptr<DIR, pb::FreeWith<closedir>> stream;
    std::vector<Entry> entries;

    int descriptor() const { return dirfd(stream.get()); }
};

// Some file systems report DT_UNKNOWN, and only then is the status fetched. An entry that has
// vanished by then counts as no directory.
bool isDirectory(const Directory& parent, const dirent& entry) {
    if (entry.d_type != DT_UNKNOWN) {
        return entry.d_type == DT_DIR;
    }
    struct stat status;
    return fstatat(parent.descriptor(), entry.d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(status.st_mode);
}

// Nothing is returned both when the directory cannot be opened and when reading it breaks off, so
// callers never see half a listing.
std::optional<Directory> readDirectory(int parent, const std::string& name, int openFlags) {
    const int descriptor = openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | openFlags);
    if (descriptor < 0) {
        return std::nullopt;
    }
    Directory directory;
    directory.stream.reset(fdopendir(descriptor));
    if (!directory.stream) {
        // Only a successful fdopendir takes over the descriptor, so it is closed by hand here and
        // nowhere else.
        close(descriptor);
        return std::nullopt;
    }
    for (;;) {
        // readdir returns null at the end and on an error alike, and only errno tells them apart.
        // It is cleared in each round because isDirectory may have set it.
        errno = 0;
        const dirent* entry = readdir(directory.stream.get());
        if (!entry) {
            return errno == 0 ? std::optional(std::move(directory)) : std::nullopt;
        }
        const std::string_view entryName = entry->d_name;
        if (entryName != "." && entryName != "..") {
            directory.entries.push_back({entry->d_name, isDirectory(directory, *entry)});
        }
    }
}

/// Appends the directory's entries to `paths`, each as a name under `prefix`.
void list(const Directory& directory, PbPath* prefix, int64_t flags, PbVector** paths) {
    for (const Entry& entry : directory.entries) {
        Ref path = prefix;
        if (!entry.isDirectory) {
            pbPathAppendComponentFilename(path.slot(), pb::string(entry.name));
            if (!(flags & PB_PATH_DIRECTORY_LIST_FLAG_EXCLUDE_FILES)) {
                pbVectorAppendObj(paths, path.obj());
            }
            continue;
        }
        pbPathAppendComponentDirectory(path.slot(), pb::string(entry.name));
        if (!(flags & PB_PATH_DIRECTORY_LIST_FLAG_EXCLUDE_DIRECTORIES)) {
            pbVectorAppendObj(paths, path.obj());
        }
        if (flags & PB_PATH_DIRECTORY_LIST_FLAG_RECURSIVE) {
            // A child that cannot be read, or has become a link, adds nothing and does not end the
            // listing. Excluding directories drops only their own paths: the files below them are
            // still listed.
            if (const auto child = readDirectory(directory.descriptor(), entry.name, O_NOFOLLOW)) {
                list(*child, path, flags, paths);
            }
        }
    }
}

// Works from the bottom up, since a directory must be empty to be removed. The first failure stops
// it, and what was deleted before stays deleted.
bool deleteTree(int parent, const std::string& name) {
    if (const auto directory = readDirectory(parent, name, O_NOFOLLOW)) {
        for (const Entry& entry : directory->entries) {
            const bool deleted = entry.isDirectory ? deleteTree(directory->descriptor(), entry.name)
                                                   : unlinkat(directory->descriptor(), entry.name.c_str(), 0) == 0;
            if (!deleted) {
                return false;
            }
        }
    }
    // Also reached when the directory could not be read: an empty one can still be removed, while
    // a link or a file fails here.
    return unlinkat(parent, name.c_str(), AT_REMOVEDIR) == 0;
}

}  // namespace

bool pbPathDirectoryExists(PbPath* path) {
    const auto name = pb::systemPath(path);
    struct stat status;
    return name && stat(name->c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool pbPathDirectoryCreate(PbPath* path) {
    const auto name = pb::systemPath(path);
    return name && mkdir(name->c_str(), 0711) == 0;
}

bool pbPathDirectoryRename(PbPath* path, PbPath* newPath) {
    const auto name = pb::systemPath(path);
    const auto newName = pb::systemPath(newPath);
    return name && newName && rename(name->c_str(), newName->c_str()) == 0;
}

bool pbPathDirectoryDelete(PbPath* path) {
    const auto name = pb::systemPath(path);
    return name && rmdir(name->c_str()) == 0;
}

bool pbPathDirectoryDeleteRecursively(PbPath* path) {
    // With a trailing separator the system would follow a link in spite of O_NOFOLLOW.
    Ref entry = path;
    // A path that names a link therefore fails, and both the link and its target stay.
    pbPathSetFlags(entry.slot(), pbPathFlags(path) & ~PB_PATH_FLAG_DIRECTORY);
    const auto name = pb::systemPath(entry);
    return name && deleteTree(AT_FDCWD, *name);
}

// Null means that the directory could not be read; an empty one gives an empty vector.
PB_NEW(PbVector) pbPathDirectoryList(PbPath* path, int64_t flags) {
    const auto name = pb::systemPath(path);
    const auto directory = name ? readDirectory(AT_FDCWD, *name, 0) : std::nullopt;
    if (!directory) {
        return nullptr;
    }
    const Ref<PbPath> prefix = flags & PB_PATH_DIRECTORY_LIST_FLAG_RELATIVE ? pbPathCreate() : path;
    Ref paths = pbVectorCreate();
    list(*directory, prefix, flags, paths.slot());
    // Unsorted paths come in the order of readdir, each directory just before its contents.
    if (flags & PB_PATH_DIRECTORY_LIST_FLAG_SORT) {
        pbVectorQsort(paths.slot());
    }
    return paths;
}
