#include <res/res.h>

#include <pb/pb_runtime_paths.h>
#include <pb/cxx/module.hpp>
#include <pb/cxx/path.hpp>
#include <pb/cxx/scope.hpp>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

PB_DEFINE_MODULE("Resources", "0.0", "pb", "");

struct ResName : pb::Object<ResName> {
    Ref<PbString> text;

    int64_t compare(const ResName& other) const { return pb::compare(text, other.text); }
    PB_NEW(PbString) toString() const { return text; }
};
PB_DEFINE_CLASS(ResName, resName, RES_NAME);

namespace {

std::vector<std::u32string_view> componentsOf(PbString* text) {
    std::vector<std::u32string_view> components;
    std::u32string_view rest = pb::chars(text);
    for (size_t slash; (slash = rest.find(U'/')) != rest.npos; rest.remove_prefix(slash + 1)) {
        components.push_back(rest.substr(0, slash));
    }
    components.push_back(rest);
    return components;
}

bool componentOk(std::u32string_view component) {
    return !component.empty() && component != U"." && component != U".." &&
           std::ranges::none_of(component, [](PbChar ch) { return ch < 0x20 || ch == 0x7F || ch == U'\\'; });
}

/// The kind of entry at the path, without following a link there; 0 if there is none.
mode_t entryKind(PbPath* path) {
    const std::optional name = pb::systemPath(path);
    struct stat status;
    return name && lstat(name->c_str(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

/// Opens the entry of the directory only if it is not a link: as `O_PATH`, a FIFO or a device is not opened yet.
pb::Descriptor openEntry(int directory, std::u32string_view component, int flags) {
    const std::string name = pb::utf8(pb::string(component));
    return pb::Descriptor(openat(directory, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC | flags));
}

}  // namespace

PB_NEW(ResName) resNameTryDecode(PbString* text) {
    if (!std::ranges::all_of(componentsOf(text), componentOk)) {
        return nullptr;
    }
    return pb::make<ResName>(text);
}

PB_NEW(PbPath) resNameTryResolve(ResName* name) {
    PB_ASSERT(name);
    Ref path = pbRuntimePathsPath(Ref(pbRuntimePaths()), PB_RUNTIME_PATH_PRODUCT_RES);
    if (!path) {
        return nullptr;
    }
    const std::vector components = componentsOf(name->text);
    for (const std::u32string_view& component : components) {
        pbPathAppendComponentFilename(path.slot(), pb::string(component));
        if (entryKind(path) != (&component == &components.back() ? S_IFREG : S_IFDIR)) {
            return nullptr;
        }
    }
    return path;
}

bool resFileExists(ResName* name) {
    return Ref(resNameTryResolve(name)) != nullptr;
}

int resNameTryOpen(ResName* name, int* optDirectory) {
    PB_ASSERT(name);
    if (optDirectory) {
        *optDirectory = -1;
    }
    const Ref root = pbRuntimePathsPath(Ref(pbRuntimePaths()), PB_RUNTIME_PATH_PRODUCT_RES);
    const std::optional rootName = root ? pb::systemPath(root) : std::nullopt;
    // The directory itself is the one that the product was given, wherever that leads.
    pb::Descriptor directory(rootName ? open(rootName->c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC) : -1);
    const std::vector components = componentsOf(name->text);
    for (size_t index = 0; directory && index + 1 < components.size(); ++index) {
        directory = openEntry(directory.get(), components[index], O_DIRECTORY);
    }
    const pb::Descriptor entry = directory ? openEntry(directory.get(), components.back(), 0) : pb::Descriptor();
    struct stat status;
    if (!entry || fstat(entry.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return -1;
    }
    // Through the entry's descriptor, so that it is the very file that was examined.
    const int file = open(("/proc/self/fd/" + std::to_string(entry.get())).c_str(), O_RDONLY | O_CLOEXEC);
    if (file >= 0 && optDirectory) {
        *optDirectory = directory.leak();
    }
    return file;
}
