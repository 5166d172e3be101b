/// The content of sshd_config.
#pragma once

#include <vxa_admin/vxa_admin_ssh_config.h>

#include <string>
#include <string_view>

namespace vxa_admin::sshd_config {

Ref<VxaAdminSshConfig> parse(std::string_view content);

/// The content with exactly these addresses, in a marked section. Addresses outside it are commented out, and all
/// other lines keep their bytes. Doing this twice is the same as doing it once.
std::string withAddresses(std::string_view content, VxaAdminSshConfig* config);

}  // namespace vxa_admin::sshd_config
