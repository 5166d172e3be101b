// The tools that leave the system as it is.

#include <pb/pb_path_file.h>
#include <pb/pb_runtime_validate.h>
#include <pb/pb_store_legacy.h>
#include <vxa_admin/vxa_admin_ar.h>
#include <pb/cxx/command_line.hpp>
#include <pb/cxx/string.hpp>
#include <pb/cxx/vector.hpp>

#include "base/regular_file.hpp"
#include "misc/versions.hpp"
#include "tools/tools.hpp"

namespace vxa_admin {
namespace {

bool showVersions(const Ref<PbStore>& versions, PbString* subject, PbMessageSink* out) {
    if (!versions) {
        return pb::fail(out, "could not retrieve version-info for %s!", subject);
    }
    return pb::say(out, "version info for %s is %~o", subject, pbStoreLegacyTextEncodeToStringVector(versions));
}

/// Nothing is written outside the current directory: an identifier such as ".." or "a/b" makes no valid path, and a
/// symbolic link of the member's name is replaced, not followed.
bool extractMember(VxaAdminArFile* member) {
    Ref path = pbPathCreate();
    pbPathAppendComponentFilename(path.slot(), Ref(vxaAdminArFileIdentifier(member)));
    return pb___PathFileReplace(path, Ref(vxaAdminArFileData(member)), 0644);
}

}  // namespace

bool versionTool(PbVector* argv, PbMessageSink* out, PbSignal*) {
    Ref<PbString> name;
    Ref<PbString> friendly;
    if (!pb::CommandLine(argv, out).parse({{"name", name}, {"friendly", friendly}})) {
        return false;
    }
    if (!name) {
        return showVersions(vxaAdmin___VersionsStore(nullptr), pb::string("all products"), out);
    }
    const bool valid =
        pbRuntimeValidateProductName(name) && (!friendly || pbRuntimeValidateProductFriendlyName(friendly));
    return showVersions(valid ? vxaAdmin___VersionProduct(name, friendly, nullptr) : nullptr, name, out);
}

bool arTool(PbVector* argv, PbMessageSink* out, PbSignal*) {
    Ref<PbString> name;
    bool extract = false;
    if (!pb::CommandLine(argv, out).parse({{"name", name}, {"extract", extract}})) {
        return false;
    }
    if (!name) {
        return pb::fail(out, "--name has to be specified!");
    }
    const Ref path = pbPathTryDecode(name);
    Ref reason = pb::string("it is no valid path");
    const Ref source = path ? openRegularFile(path, &reason) : nullptr;
    if (!source) {
        return pb::fail(out, "pbFileOpenByteSource( %s ) failed: %s", name, reason);
    }
    const Ref archive = vxaAdminArTryCreateFromByteSource(source, nullptr);
    if (!archive) {
        return pb::fail(out, "vxaAdminArTryCreateFromByteSource( %s ) failed!", name);
    }
    bool succeeded = true;
    for (auto* member : pb::elements<VxaAdminArFile>(vxaAdminArFiles(archive))) {
        pb::say(out, "vxaAdminArFile: %~s %~o %i", vxaAdminArFileIdentifier(member),
                vxaAdminArFileModificationTimestamp(member), vxaAdminArFileSize(member));
        succeeded &= !extract || extractMember(member);
    }
    return succeeded;
}

bool printTool(PbVector* argv, PbMessageSink* out, PbSignal*) {
    std::vector<Ref<PbString>> texts;
    if (!pb::CommandLine(argv, out).parse({{"text", texts}})) {
        return false;
    }
    for (const Ref<PbString>& text : texts) {
        pb::say(out, "%s", text);
    }
    return true;
}

}  // namespace vxa_admin
