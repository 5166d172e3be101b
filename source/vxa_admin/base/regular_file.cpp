#include "base/regular_file.hpp"

#include <pb/pb_path_file.h>
#include <pb/cxx/path.hpp>
#include <pb/cxx/scope.hpp>

#include <fcntl.h>
#include <sys/stat.h>

#include "base/working_directory.hpp"

namespace vxa_admin {

Ref<PbByteSource> openRegularFile(PbPath* path) {
    const std::optional name = pb::systemPath(path);
    // As O_PATH, the entry is only found, not opened.
    const pb::Descriptor entry(name ? open(name->c_str(), O_PATH | O_CLOEXEC) : -1);
    struct stat status;
    if (!entry || fstat(entry.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return nullptr;
    }
    // Through the entry's descriptor, so that it is the very file that was examined.
    return pbPathFileOpenByteSource(pb::path(descriptorName(entry.get())));
}

}  // namespace vxa_admin
