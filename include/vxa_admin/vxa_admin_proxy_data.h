/// One proxy server and the credentials for it; a copy-on-write value.
#pragma once

#include <pb/pb_store.h>
#include <vxa_admin/vxa_admin_module.h>

PB_DECLARE_CLASS(VXA_ADMIN_API, VxaAdminProxyData, vxaAdminProxyData);

/// The host name is not empty, and the port is from 1 to 65535.
VXA_ADMIN_API PB_NEW(VxaAdminProxyData) vxaAdminProxyDataCreate(PbString* hostname, int64_t port);
VXA_ADMIN_API PB_NEW(VxaAdminProxyData) vxaAdminProxyDataCreateFrom(VxaAdminProxyData* source);

/// The keys are "hostname", "port", "username" and, only with `withPassword`, "passwordBase64".
VXA_ADMIN_API PB_NEW(PbStore) vxaAdminProxyDataStore(VxaAdminProxyData* data, bool withPassword);
/// Null without a valid host name and port. A plain "password" counts where "passwordBase64" is absent.
VXA_ADMIN_API PB_NEW(VxaAdminProxyData) vxaAdminProxyDataTryRestore(PbStore* store);

VXA_ADMIN_API PB_NEW(PbString) vxaAdminProxyDataHostname(VxaAdminProxyData* data);
VXA_ADMIN_API void vxaAdminProxyDataSetHostname(VxaAdminProxyData** data, PbString* hostname);

VXA_ADMIN_API int64_t vxaAdminProxyDataPort(VxaAdminProxyData* data);
VXA_ADMIN_API void vxaAdminProxyDataSetPort(VxaAdminProxyData** data, int64_t port);

VXA_ADMIN_API PB_NEW(PbString) vxaAdminProxyDataUsername(VxaAdminProxyData* data);
VXA_ADMIN_API bool vxaAdminProxyDataHasUsername(VxaAdminProxyData* data);
VXA_ADMIN_API void vxaAdminProxyDataSetUsername(VxaAdminProxyData** data, PbString* username);
/// The password stays.
VXA_ADMIN_API void vxaAdminProxyDataDelUsername(VxaAdminProxyData** data);

VXA_ADMIN_API PB_NEW(PbString) vxaAdminProxyDataPassword(VxaAdminProxyData* data);
VXA_ADMIN_API bool vxaAdminProxyDataHasPassword(VxaAdminProxyData* data);
VXA_ADMIN_API void vxaAdminProxyDataSetPassword(VxaAdminProxyData** data, PbString* password);
VXA_ADMIN_API void vxaAdminProxyDataDelPassword(VxaAdminProxyData** data);
