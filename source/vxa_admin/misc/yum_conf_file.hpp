/// The content of yum.conf, which has room for one proxy:
///
///     [main]
///     proxy=http://proxy.example:3128
///     proxy_username=alice
///     proxy_password=secret
#pragma once

#include <vxa_admin/vxa_admin_repository_proxy_data.h>

#include <optional>
#include <string>
#include <string_view>

namespace vxa_admin::yum_conf {

/// The three keys count only in that order. Credentials inside the URL take precedence.
Ref<VxaAdminRepositoryProxyData> parse(std::string_view content);

/// All other lines keep their bytes. Nothing if a value would not read back as it is.
std::optional<std::string> withProxy(std::string_view content, VxaAdminRepositoryProxyData* data);

}  // namespace vxa_admin::yum_conf
