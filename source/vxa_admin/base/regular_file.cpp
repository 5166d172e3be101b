#include "base/regular_file.hpp"

#include <pb/pb_path_file.h>
#include <pb/cxx/path.hpp>
#include <pb/cxx/scope.hpp>
#include <pb/cxx/string.hpp>

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "base/working_directory.hpp"

namespace vxa_admin {
namespace {

/// The result of `open`, given the name of the entry's descriptor, or null and the reason.
template <class Content>
Ref<Content> throughRegularFile(PbPath* path, Ref<PbString>* optionalReason, auto open) {
    const auto refuse = [optionalReason](const char* reason) {
        if (optionalReason) {
            *optionalReason = pb::string(reason);
        }
        return Ref<Content>();
    };
    const std::optional name = pb::systemPath(path);
    // As O_PATH, the entry is only found, not opened.
    const pb::Descriptor entry(name ? ::open(name->c_str(), O_PATH | O_CLOEXEC) : -1);
    struct stat status;
    if (!entry || fstat(entry.get(), &status) != 0) {
        return refuse(errno == ENOENT ? "no such file" : "it cannot be opened");
    }
    if (!S_ISREG(status.st_mode)) {
        return refuse("it is not a regular file");
    }
    // Through the entry's descriptor, so that it is the very file that was examined.
    Ref<Content> content = open(pb::path(descriptorName(entry.get())));
    return content ? content : refuse("it cannot be read");
}

}  // namespace

Ref<PbByteSource> openRegularFile(PbPath* path, Ref<PbString>* optionalReason) {
    return throughRegularFile<PbByteSource>(path, optionalReason, pbPathFileOpenByteSource);
}

Ref<PbBuffer> readRegularFile(PbPath* path, Ref<PbString>* optionalReason) {
    return throughRegularFile<PbBuffer>(path, optionalReason,
                                        [](PbPath* file) { return pbPathFileReadBuffer(file, -1); });
}

}  // namespace vxa_admin
