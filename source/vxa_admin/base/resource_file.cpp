#include "base/resource_file.hpp"

#include <pb/pb_runtime_paths.h>
#include <pb/cxx/path.hpp>
#include <pb/cxx/string.hpp>

#include <fcntl.h>
#include <sys/stat.h>

#include <string>
#include <vector>

namespace vxa_admin {
namespace {

/// A name that decoded has no empty component, nor "." or "..".
std::vector<std::string> componentsOf(ResName* name) {
    const std::string text = pb::utf8(Ref(resNameToString(name)));
    std::vector<std::string> components;
    for (size_t start = 0, slash;; start = slash + 1) {
        slash = text.find('/', start);
        components.push_back(text.substr(start, slash - start));
        if (slash == text.npos) {
            return components;
        }
    }
}

/// Opens the entry of the directory only if it is not a link: as `O_PATH`, a FIFO or a device is not opened yet.
pb::Descriptor openEntry(int directory, const std::string& name, int flags) {
    return pb::Descriptor(openat(directory, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC | flags));
}

}  // namespace

pb::Descriptor openResource(ResName* name, pb::Descriptor* optionalDirectory) {
    PB_ASSERT(name);
    const Ref root = pbRuntimePathsPath(Ref(pbRuntimePaths()), PB_RUNTIME_PATH_PRODUCT_RES);
    const std::optional rootName = root ? pb::systemPath(root) : std::nullopt;
    // The directory itself is the one that the product was given, wherever that leads.
    pb::Descriptor directory(rootName ? open(rootName->c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC) : -1);
    const std::vector components = componentsOf(name);
    for (size_t index = 0; directory && index + 1 < components.size(); ++index) {
        directory = openEntry(directory.get(), components[index], O_DIRECTORY);
    }
    const pb::Descriptor entry = directory ? openEntry(directory.get(), components.back(), 0) : pb::Descriptor();
    struct stat status;
    if (!entry || fstat(entry.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return pb::Descriptor();
    }
    // Through the entry's descriptor, so that it is the very file that was examined. Without blocking, since its owner
    // may hold a lease on it, which would keep the call waiting until the system breaks that.
    pb::Descriptor file(
        open(("/proc/self/fd/" + std::to_string(entry.get())).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file && optionalDirectory) {
        *optionalDirectory = std::move(directory);
    }
    return file;
}

}  // namespace vxa_admin
