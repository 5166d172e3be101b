#include "base/working_directory.hpp"

#include <pb/pb_path_directory.h>
#include <pb/pb_path_file.h>
#include <pb/pb_path_trust.h>
#include <pb/pb_runtime_paths.h>
#include <pb/cxx/path.hpp>
#include <pb/cxx/vector.hpp>

#include <fcntl.h>
#include <sys/file.h>

namespace vxa_admin {
namespace {

/// Without a trace, a refused directory goes unmentioned.
pb::Descriptor createAndLock(PbPath* directory, int operation, const tr::Stream* trace) {
    // Reached and examined through descriptors, so that it is the very directory that is used. Another user can neither
    // lead the way elsewhere by a link nor change what is in it.
    Ref<PbString> reason;
    pb::Descriptor lock(pb___PathTrustedOpen(directory, O_RDONLY | O_DIRECTORY | O_CREAT, reason.slot()));
    if (!lock) {
        if (trace && reason) {
            trace->failure("[vxaAdmin___FunctionPackageInstallImpCreate()] working directory %o refused: %s", directory,
                           reason);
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
