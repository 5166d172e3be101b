#include "base/system_files.hpp"

#include <pb/pb_path_file.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/path.hpp>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

namespace vxa_admin {
namespace {

/// Only root can open it, so no other user can hold up a change.
constexpr char lockFile[] = "/run/vornixad-system-files.lock";

void removeIfLink(const char* name) {
    struct stat status;
    if (lstat(name, &status) == 0 && S_ISLNK(status.st_mode)) {
        unlink(name);
    }
}

}  // namespace

std::optional<std::string> readSystemFile(const char* name) {
    const Ref content = pbPathFileReadBuffer(pb::path(name), -1);
    return content ? std::optional<std::string>(pb::byteText(content)) : std::nullopt;
}

SystemFileEditor::SystemFileEditor() : lock_(open(lockFile, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600)) {
    if (lock_ && TEMP_FAILURE_RETRY(flock(lock_.get(), LOCK_EX)) != 0) {
        lock_ = {};
    }
}

bool SystemFileEditor::replace(const char* name, std::string_view content, mode_t modeIfMissing) const {
    return lock_ && pb___PathFileReplaceContent(pb::path(name), pb::buffer(content), modeIfMissing);
}

bool SystemFileEditor::replaceWithLink(const char* name, const char* target) const {
    const std::string directoryName(name, std::string_view(name).rfind('/') + 1);
    const pb::Descriptor directory(open(directoryName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!lock_ || !directory) {
        return false;
    }
    // Under the lock, a link of this name can only be what a killed process left behind. Anything else there is not
    // ours to remove, and the change fails.
    const std::string temporaryName = directoryName + ".replace-link";
    removeIfLink(temporaryName.c_str());
    if (symlink(target, temporaryName.c_str()) != 0) {
        return false;
    }
    if (rename(temporaryName.c_str(), name) != 0) {
        unlink(temporaryName.c_str());
        return false;
    }
    return fsync(directory.get()) == 0;
}

}  // namespace vxa_admin
