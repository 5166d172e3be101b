/*
 * Maps names with slashes to regular files below the product's resource directory. The components
 * are checked once, when a name is decoded, and resolving relies on that: without "." or ".." the
 * path can only lead downwards. Resolving looks at the file system anew on each call.
 */
#include <res/res.h>

#include <pb/pb_runtime_paths.h>
#include <pb/cxx/module.hpp>
#include <pb/cxx/path.hpp>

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

// The views point into the text, which must outlive them. Empty components are kept, so "a//b",
// "/a", "a/" and an empty text all fail componentOk().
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
        // For "a/b", "a" must be a directory and "b" a regular file. The last component is
        // recognised by its address, so the loop has to iterate by reference. A symbolic link is
        // neither kind and ends the search at any level.
        if (entryKind(path) != (&component == &components.back() ? S_IFREG : S_IFDIR)) {
            return nullptr;
        }
    }
    return path;
}

bool resFileExists(ResName* name) {
    return Ref(resNameTryResolve(name)) != nullptr;
}
