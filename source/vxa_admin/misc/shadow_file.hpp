/// The content of /etc/shadow.
#pragma once

#include <cstdint>
#include <string_view>

namespace vxa_admin::shadow {

/// The account's VXA_ADMIN_USER_STATE flags on a day that is counted from 1970-01-01; -1 if it has no line.
int64_t userState(std::string_view content, std::string_view user, int64_t today);

}  // namespace vxa_admin::shadow
