#include <vxa_admin/vxa_admin_interfaces.h>

#include <pb/pb_path_file.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/object.hpp>
#include <pb/cxx/scope.hpp>
#include <pb/cxx/string.hpp>

#include <wordexp.h>

#include <algorithm>

#include "network/interfaces_file.hpp"

struct VxaAdminInterfaces : pb::Object<VxaAdminInterfaces> {};
PB_DEFINE_CLASS(VxaAdminInterfaces, vxaAdminInterfaces, VXA_ADMIN_INTERFACES);

namespace {

/// Only files that source each other in a circle nest deeper.
constexpr int maxDepth = 16;

bool checkFile(PbString* name, int depth);

bool checkSource(const std::string& argument, int depth) {
    wordexp_t words{};
    const pb::ScopeExit freeWords([&] { wordfree(&words); });
    return wordexp(argument.c_str(), &words, WRDE_NOCMD) == 0 &&
           std::ranges::all_of(std::span(words.we_wordv, words.we_wordc),
                               [=](const char* word) { return checkFile(pb::string(word), depth); });
}

bool checkFile(PbString* name, int depth) {
    const Ref path = pbPathTryDecode(name);
    const Ref content = path && depth <= maxDepth ? pbPathFileReadBuffer(path, -1) : nullptr;
    const std::optional sources = content ? vxa_admin::interfaces::parse(pb::byteText(content)) : std::nullopt;
    return sources &&
           std::ranges::all_of(*sources, [=](const std::string& source) { return checkSource(source, depth + 1); });
}

}  // namespace

PB_NEW(VxaAdminInterfaces) vxaAdminInterfacesTryCreate(PbString* optionalPath) {
    const Ref name = optionalPath ? Ref(optionalPath) : pb::string("/etc/network/interfaces");
    return checkFile(name, 0) ? pb::make<VxaAdminInterfaces>() : nullptr;
}
