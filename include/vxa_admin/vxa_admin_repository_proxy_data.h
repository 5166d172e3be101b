/// The proxies through which the package manager reaches its repositories, as a copy-on-write value and in the [main]
/// section of /etc/yum.conf.
#pragma once

#include <vxa_admin/vxa_admin_proxy_data.h>

PB_DECLARE_CLASS(VXA_ADMIN_API, VxaAdminRepositoryProxyData, vxaAdminRepositoryProxyData);

/// Without either proxy.
VXA_ADMIN_API PB_NEW(VxaAdminRepositoryProxyData) vxaAdminRepositoryProxyDataCreate(void);
VXA_ADMIN_API PB_NEW(VxaAdminRepositoryProxyData) vxaAdminRepositoryProxyDataCreateFrom(
    VxaAdminRepositoryProxyData* source);

/// The sub-stores are "http" and "https".
VXA_ADMIN_API PB_NEW(PbStore) vxaAdminRepositoryProxyDataStore(VxaAdminRepositoryProxyData* data, bool withPasswords);
/// Passes over what is missing or invalid.
VXA_ADMIN_API PB_NEW(VxaAdminRepositoryProxyData) vxaAdminRepositoryProxyDataRestore(PbStore* store);

VXA_ADMIN_API PB_NEW(VxaAdminProxyData) vxaAdminRepositoryProxyDataHttp(VxaAdminRepositoryProxyData* data);
VXA_ADMIN_API bool vxaAdminRepositoryProxyDataHasHttp(VxaAdminRepositoryProxyData* data);
VXA_ADMIN_API void vxaAdminRepositoryProxyDataSetHttp(VxaAdminRepositoryProxyData** data, VxaAdminProxyData* proxy);
VXA_ADMIN_API void vxaAdminRepositoryProxyDataDelHttp(VxaAdminRepositoryProxyData** data);

VXA_ADMIN_API PB_NEW(VxaAdminProxyData) vxaAdminRepositoryProxyDataHttps(VxaAdminRepositoryProxyData* data);
VXA_ADMIN_API bool vxaAdminRepositoryProxyDataHasHttps(VxaAdminRepositoryProxyData* data);
VXA_ADMIN_API void vxaAdminRepositoryProxyDataSetHttps(VxaAdminRepositoryProxyData** data, VxaAdminProxyData* proxy);
VXA_ADMIN_API void vxaAdminRepositoryProxyDataDelHttps(VxaAdminRepositoryProxyData** data);

/// The file's one proxy, as the entry that its scheme names; null if the file is unreadable or not UTF-8.
VXA_ADMIN_API PB_NEW(VxaAdminRepositoryProxyData) vxaAdminRepositoryProxyData(void);
/// Makes the HTTP entry the file's proxy, or else the HTTPS entry; with neither, the file has none afterwards.
/// Refuses a value that the file cannot hold, such as one with a line break, and leaves a file that is not UTF-8.
VXA_ADMIN_API bool vxaAdminSetRepositoryProxyData(VxaAdminRepositoryProxyData* data);
