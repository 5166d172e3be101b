#include <vxa_admin/vxa_admin_proxy_data.h>

#include <in/in_tcp_address.h>
#include <pb/pb_charset.h>
#include <rfc/rfc.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/options.hpp>
#include <pb/cxx/store.hpp>
#include <pb/cxx/string.hpp>

struct VxaAdminProxyData : pb::Object<VxaAdminProxyData> {
    Ref<PbString> hostname = nullptr;
    int64_t port = 0;
    Ref<PbString> username = nullptr;
    Ref<PbString> password = nullptr;
};
PB_DEFINE_CLASS(VxaAdminProxyData, vxaAdminProxyData, VXA_ADMIN_PROXY_DATA);

PB_DEFINE_OPTIONAL(
    VxaAdminProxyData,
    vxaAdminProxyDataUsername,
    vxaAdminProxyDataSetUsername,
    vxaAdminProxyDataHasUsername,
    vxaAdminProxyDataDelUsername,
    username);
PB_DEFINE_OPTIONAL(
    VxaAdminProxyData,
    vxaAdminProxyDataPassword,
    vxaAdminProxyDataSetPassword,
    vxaAdminProxyDataHasPassword,
    vxaAdminProxyDataDelPassword,
    password);

namespace {

Ref<PbString> restorePassword(PbStore* store) {
    const Ref encoded = pb::readText(store, "passwordBase64");
    if (!encoded) {
        return pb::readText(store, "password");
    }
    // Bytes that are not UTF-8 would become other characters, and so another password.
    const Ref bytes = rfcBaseTryDecodeString(encoded, RFC_BASE_64);
    const int64_t strictly = PB_CHARSET_FLAG_ABORT_ON_INVALID_CHARACTER | PB_CHARSET_FLAG_IGNORE_BYTE_ORDER_MARK;
    return bytes ? pbCharsetTryConvertBufferToStringWithFlags(PB_CHARSET_UTF_8, bytes, strictly) : nullptr;
}

}  // namespace

PB_NEW(VxaAdminProxyData) vxaAdminProxyDataCreate(PbString* hostname, int64_t port) {
    Ref data = pb::make<VxaAdminProxyData>();
    vxaAdminProxyDataSetHostname(data.slot(), hostname);
    vxaAdminProxyDataSetPort(data.slot(), port);
    return data;
}

PB_NEW(VxaAdminProxyData) vxaAdminProxyDataCreateFrom(VxaAdminProxyData* source) {
    return pb::copy(source);
}

PB_NEW(PbStore) vxaAdminProxyDataStore(VxaAdminProxyData* data, bool withPassword) {
    PB_ASSERT(data);
    Ref store = pbStoreCreate();
    pb::put(store, "hostname", data->hostname);
    pb::put(store, "port", data->port);
    pb::put(store, "username", data->username);
    if (withPassword && data->password) {
        pb::put(store, "passwordBase64", rfcBaseEncodeToString(pb::buffer(pb::utf8(data->password)), RFC_BASE_64));
    }
    return store;
}

PB_NEW(VxaAdminProxyData) vxaAdminProxyDataTryRestore(PbStore* store) {
    PB_ASSERT(store);
    const Ref hostname = pb::readText(store, "hostname");
    const std::optional port = pb::readInt(store, "port", 1, 65535);
    if (!hostname || pbStringLength(hostname) == 0 || !port) {
        return nullptr;
    }
    return pb::make<VxaAdminProxyData>(hostname, *port, pb::readText(store, "username"), restorePassword(store));
}

PB_NEW(PbString) vxaAdminProxyDataHostname(VxaAdminProxyData* data) {
    PB_ASSERT(data);
    return data->hostname;
}

void vxaAdminProxyDataSetHostname(VxaAdminProxyData** data, PbString* hostname) {
    PB_ASSERT_AS(hostname && pbStringLength(hostname) > 0, "hostname && pbStringLength( hostname )");
    pb::unshare(data).hostname = hostname;
}

int64_t vxaAdminProxyDataPort(VxaAdminProxyData* data) {
    PB_ASSERT(data);
    return data->port;
}

void vxaAdminProxyDataSetPort(VxaAdminProxyData** data, int64_t port) {
    PB_ASSERT_AS(IN_TCP_PORT_OK(port), "IN_TCP_PORT_OK( port )");
    pb::unshare(data).port = port;
}
