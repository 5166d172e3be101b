#include "misc/shadow_file.hpp"

#include <vxa_admin/vxa_admin_user.h>

#include "base/text.hpp"

namespace vxa_admin::shadow {
namespace {

constexpr size_t passwordField = 1;
constexpr size_t expiryField = 7;

int64_t stateOf(const Pieces& fields, int64_t today) {
    if (fields.size() <= expiryField) {
        return 0;
    }
    const std::string_view password = fields[passwordField];
    const std::optional expiry = leadingNumber<int64_t>(fields[expiryField]);
    const bool hasPassword = !password.empty() && password != "!!";
    const bool enabled = !password.starts_with('!') && (!expiry || *expiry > today);
    return (hasPassword ? 0 : VXA_ADMIN_USER_STATE_NO_PASSWORD) | (enabled ? VXA_ADMIN_USER_STATE_ENABLED : 0);
}

}  // namespace

int64_t userState(std::string_view content, std::string_view user, int64_t today) {
    for (const std::string_view line : linesOf(content)) {
        const Pieces fields = fieldsOf(line, ':');
        if (fields.size() > 1 && !user.empty() && fields.front() == user) {
            return stateOf(fields, today);
        }
    }
    return -1;
}

}  // namespace vxa_admin::shadow
