#include <vxa_admin/vxa_admin_repository_proxy_data.h>

#include <pb/pb_charset.h>
#include <pb/pb_string.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/options.hpp>

#include "base/answers.hpp"
#include "base/components.hpp"
#include "base/system_files.hpp"
#include "base/waiting_calls.hpp"
#include "misc/yum_conf_file.hpp"

using namespace vxa_admin;

struct VxaAdminRepositoryProxyData : pb::Object<VxaAdminRepositoryProxyData> {
    Ref<VxaAdminProxyData> http = nullptr;
    Ref<VxaAdminProxyData> https = nullptr;
};
PB_DEFINE_CLASS(VxaAdminRepositoryProxyData, vxaAdminRepositoryProxyData, VXA_ADMIN_REPOSITORY_PROXY_DATA);

PB_DEFINE_OPTIONAL(
    VxaAdminRepositoryProxyData,
    vxaAdminRepositoryProxyDataHttp,
    vxaAdminRepositoryProxyDataSetHttp,
    vxaAdminRepositoryProxyDataHasHttp,
    vxaAdminRepositoryProxyDataDelHttp,
    http);
PB_DEFINE_OPTIONAL(
    VxaAdminRepositoryProxyData,
    vxaAdminRepositoryProxyDataHttps,
    vxaAdminRepositoryProxyDataSetHttps,
    vxaAdminRepositoryProxyDataHasHttps,
    vxaAdminRepositoryProxyDataDelHttps,
    https);

namespace {

constexpr char configFile[] = "/etc/yum.conf";

/// Nothing unless it is UTF-8 throughout: a value would end at the first byte that is not, and be written back so.
std::optional<std::string> readConfig() {
    std::optional content = readSystemFile(configFile);
    const bool decodes =
        content && Ref(pbCharsetTryConvertBufferToStringWithFlags(PB_CHARSET_UTF_8, pb::buffer(*content),
                                                                  PB_CHARSET_FLAG_ABORT_ON_INVALID_CHARACTER));
    return decodes ? content : std::nullopt;
}

void vxaAdmin___RepositoryProxy(PbObj*, IpcServerRequest* request) {
    const Ref data = vxaAdminRepositoryProxyData();
    answer(request, "repositoryProxy", data ? vxaAdminRepositoryProxyDataStore(data, true) : nullptr);
}

/// Restoring passes over such an entry, and the request would then remove the proxy that it was meant to change.
bool namesHostWithoutPort(PbStore* store, const char* scheme) {
    const Ref entry = pb::readStore(store, scheme);
    const Ref hostname = pb::readText(entry, "hostname");
    return hostname && pbStringLength(hostname) > 0 && !Ref(vxaAdminProxyDataTryRestore(entry));
}

/// Restoring leaves such a password unset, and the request would then set the proxy without the password it sent.
bool sendsUndecodablePassword(PbStore* store, const char* scheme) {
    const Ref entry = pb::readStore(store, scheme);
    const Ref proxy = pb::convert(entry, vxaAdminProxyDataTryRestore);
    return proxy && pb::readText(entry, "passwordBase64") && !vxaAdminProxyDataHasPassword(proxy);
}

/// Null unless every proxy of the request is valid and the file can hold them all.
Ref<VxaAdminRepositoryProxyData> requestedProxies(IpcServerRequest* request) {
    const Ref store = pb::readStore(ipc::payloadStore(request), "repositoryProxy");
    const auto malformed = [&](const char* scheme) {
        return namesHostWithoutPort(store, scheme) || sendsUndecodablePassword(store, scheme);
    };
    if (!store || malformed("http") || malformed("https")) {
        return nullptr;
    }
    Ref data = vxaAdminRepositoryProxyDataRestore(store);
    // The file has room for one proxy, and the client would learn only at its next read that the other was dropped.
    if (vxaAdminRepositoryProxyDataHasHttp(data) && vxaAdminRepositoryProxyDataHasHttps(data)) {
        return nullptr;
    }
    return data;
}

void vxaAdmin___SetRepositoryProxy(PbObj*, IpcServerRequest* request) {
    const Ref data = requestedProxies(request);
    answer(request, "success", data && vxaAdminSetRepositoryProxyData(data));
}

constexpr ipc::Function functions[] = {
    {"vxaAdminRepositoryProxy", mayWait<vxaAdmin___RepositoryProxy>},
    {"vxaAdminSetRepositoryProxy", mayWait<vxaAdmin___SetRepositoryProxy>},
};
constinit ipc::FunctionSet registered{functions};

}  // namespace

PB_DEFINE_COMPONENT(vxaAdmin___RepositoryProxyIpc, registered);

PB_DEFINE_CREATE(VxaAdminRepositoryProxyData, vxaAdminRepositoryProxyDataCreate, vxaAdminRepositoryProxyDataCreateFrom);

PB_NEW(PbStore) vxaAdminRepositoryProxyDataStore(VxaAdminRepositoryProxyData* data, bool withPasswords) {
    PB_ASSERT(data);
    Ref store = pbStoreCreate();
    pb::put(store, "http", data->http ? vxaAdminProxyDataStore(data->http, withPasswords) : nullptr);
    pb::put(store, "https", data->https ? vxaAdminProxyDataStore(data->https, withPasswords) : nullptr);
    return store;
}

PB_NEW(VxaAdminRepositoryProxyData) vxaAdminRepositoryProxyDataRestore(PbStore* store) {
    PB_ASSERT(store);
    return pb::make<VxaAdminRepositoryProxyData>(
        pb::convert(pb::readStore(store, "http"), vxaAdminProxyDataTryRestore),
        pb::convert(pb::readStore(store, "https"), vxaAdminProxyDataTryRestore));
}

PB_NEW(VxaAdminRepositoryProxyData) vxaAdminRepositoryProxyData() {
    const std::optional content = readConfig();
    return content ? yum_conf::parse(*content) : nullptr;
}

bool vxaAdminSetRepositoryProxyData(VxaAdminRepositoryProxyData* data) {
    PB_ASSERT(data);
    const SystemFileEditor editor;
    const std::optional content = readConfig();
    const std::optional edited = content ? yum_conf::withProxy(*content, data) : std::nullopt;
    return edited && editor.replace(configFile, *edited);
}
