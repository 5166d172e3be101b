#include "base/working_directory.hpp"

#include <pb/pb_path_directory.h>
#include <pb/pb_path_file.h>
#include <pb/pb_runtime_paths.h>
#include <pb/cxx/path.hpp>
#include <pb/cxx/vector.hpp>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vxa_admin {
namespace {

/// Why others could change what is in the directory, or null if they cannot.
const char* reasonToRefuse(int directory) {
    struct stat status;
    if (fstat(directory, &status) != 0) {
        return "its owner and mode are unknown";
    }
    if (status.st_uid != geteuid()) {
        return "it belongs to another user";
    }
    return status.st_mode & (S_IWGRP | S_IWOTH) ? "its group or others may write to it" : nullptr;
}

/// Without a trace, a refused directory goes unmentioned.
pb::Descriptor createAndLock(PbPath* directory, int operation, const tr::Stream* trace) {
    const std::optional name = pb::systemPath(directory);
    if (!name) {
        return {};
    }
    pbPathDirectoryCreate(directory);
    // With its trailing slash, the name would lead through a symbolic link in spite of O_NOFOLLOW.
    const std::string entry = name->substr(0, name->find_last_not_of('/') + 1);
    pb::Descriptor lock(open(entry.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!lock) {
        return {};
    }
    // Examined through the descriptor, so that it is the very directory that is used.
    if (const char* reason = reasonToRefuse(lock.get())) {
        if (trace) {
            trace->failure("[vxaAdmin___FunctionPackageInstallImpCreate()] working directory %o refused: %lc",
                           directory, reason);
        }
        return {};
    }
    return TEMP_FAILURE_RETRY(flock(lock.get(), operation)) == 0 ? std::move(lock) : pb::Descriptor();
}

}  // namespace

Ref<PbPath> workingDirectory() {
    Ref directory = pbRuntimePathsPath(Ref(pbRuntimePaths()), PB_RUNTIME_PATH_DATA_TEMP);
    if (directory) {
        pbPathAppendComponentDirectoryCstr(directory.slot(), "vxadmin", -1);
    }
    return directory;
}

pb::Descriptor holdWorkingDirectory(PbPath* directory, const tr::Stream& trace) {
    return createAndLock(directory, LOCK_SH, &trace);
}

std::string descriptorName(int descriptor) {
    return "/proc/self/fd/" + std::to_string(descriptor);
}

void clearWorkingDirectory() {
    const Ref directory = workingDirectory();
    const pb::Descriptor lock = directory ? createAndLock(directory, LOCK_EX | LOCK_NB, nullptr) : pb::Descriptor();
    // The directory itself stays, since it is what others may be waiting to lock. It is emptied through the descriptor,
    // since a rename above it could put another directory in its place meanwhile.
    const Ref<PbVector> entries = lock ? pbPathDirectoryList(pb::path(descriptorName(lock.get()) + "/"), 0) : nullptr;
    if (!entries) {
        return;
    }
    for (PbPath* entry : pb::elements<PbPath>(entries)) {
        if (pbPathFlags(entry) & PB_PATH_FLAG_DIRECTORY) {
            pbPathDirectoryDeleteRecursively(entry);
        } else {
            pbPathFileDelete(entry);
        }
    }
}

}  // namespace vxa_admin
