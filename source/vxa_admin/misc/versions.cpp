#include "misc/versions.hpp"

#include <pb/pb_runtime_paths.h>
#include <pb/pb_runtime_validate.h>
#include <ipc/cxx/functions.hpp>
#include <pb/cxx/path.hpp>
#include <pb/cxx/store.hpp>

#include "base/components.hpp"
#include "base/waiting_calls.hpp"
#include "execute/command.hpp"
#include "misc/loader_output.hpp"

using namespace vxa_admin;

namespace {

constexpr struct {
    const char* name;
    const char* friendlyName;
} products[] = {
    {"vornix", "vornix"},          {"vornixmon", "vornix monitor"}, {"vornixad", "vornix administration"},
    {"vornixucma", "vornix ucma"}, {"vornixtr", "vornix trace"},    {"vornixfe", "vornix frontend"},
};

/// Older loaders know only the second.
constexpr struct {
    const char* option;
    Ref<PbStore> (*parse)(std::string_view output, PbString* productName, const tr::Stream& trace);
} questions[] = {
    {"--runtime-version-information", loader::parseDetailed},
    {"--version", loader::parseSimple},
};

Ref<PbStore> askLoader(PbString* loaderFile, PbString* productName, const tr::Stream& trace) {
    for (const auto& [option, parse] : questions) {
        const Ref command = pb::format("%s %lc", shellQuoted(loaderFile), option);
        if (const std::optional output = outputOf(command, trace.anchor()); !output) {
            trace.failure("vxaAdminExecuteTryCreate(%s) failed!", command);
        } else if (Ref version = parse(*output, productName, trace)) {
            return version;
        }
    }
    return nullptr;
}

void vxaAdmin___Versions(PbObj*, IpcServerRequest* request) {
    const tr::Stream trace("vxaAdminVersions()");
    ipcServerRequestTraceCompleteAnchor(request, trace.anchor(TR_ANCHOR_ANSWERS));
    ipc::respond(request, vxaAdmin___VersionsStore(trace));
}

constexpr ipc::Function functions[] = {{"vxaAdminVersions", mayWait<vxaAdmin___Versions>}};
constinit ipc::FunctionSet registered{functions};

}  // namespace

PB_DEFINE_COMPONENT(vxaAdmin___VersionsIpc, registered);

Ref<PbStore> vxaAdmin___VersionProduct(PbString* productName, PbString* optionalFriendlyName, TrAnchor* anchor) {
    PB_ASSERT_AS(pbRuntimeValidateProductName(productName), "pbRuntimeValidateProductName( productName )");
    PB_ASSERT_AS(!optionalFriendlyName || pbRuntimeValidateProductFriendlyName(optionalFriendlyName),
                 "!optionalFriendlyName || pbRuntimeValidateProductFriendlyName( optionalFriendlyName )");
    const tr::Stream trace("vxaAdminVersionProduct()", anchor);

    const Ref paths = pb___RuntimePathsForProduct(0, productName);
    if (Ref loader = pbRuntimePathsPath(paths, PB_RUNTIME_PATH_PRODUCT_BIN)) {
        pbPathAppendComponentFilename(loader.slot(), pb::format("%s-ldr", productName));
        const Ref loaderFile = pbPathPlatformTryEncode(loader);
        if (!loaderFile) {
            trace.failure("pbPathPlatformTryEncode(%s, %s) failed!", productName, optionalFriendlyName);
            return nullptr;
        }
        if (Ref version = askLoader(loaderFile, productName, trace)) {
            return version;
        }
    } else {
        trace.failure("pbRuntimePathsPath(%s, %s) failed!", productName, optionalFriendlyName);
    }

    if (!optionalFriendlyName) {
        return nullptr;
    }
    const Ref loaderBefore461 = pb::format("/opt/drevisk/%s/bin/%s-ldr", productName, productName);
    return askLoader(loaderBefore461, productName, trace);
}

Ref<PbStore> vxaAdmin___VersionsStore(TrStream* stream) {
    Ref versions = pbStoreCreate();
    for (const auto& [name, friendlyName] : products) {
        const Ref<TrAnchor> anchor = stream ? trAnchorCreate(stream, TR_ANCHOR_CHILD) : nullptr;
        pb::put(versions, name, vxaAdmin___VersionProduct(pb::string(name), pb::string(friendlyName), anchor));
    }
    return versions;
}
