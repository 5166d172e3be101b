#include <vxa_admin/vxa_admin_user.h>

#include <pb/pb_charset.h>
#include <pb/cxx/format.hpp>
#include <pb/cxx/names.hpp>
#include <pb/cxx/parse.hpp>
#include <pb/cxx/string.hpp>

#include <ctime>

#include "base/answers.hpp"
#include "base/appliance.hpp"
#include "base/components.hpp"
#include "base/system_files.hpp"
#include "base/text.hpp"
#include "base/waiting_calls.hpp"
#include "execute/command.hpp"
#include "misc/shadow_file.hpp"

using namespace vxa_admin;
using namespace std::string_view_literals;

namespace {

constexpr int64_t secondsPerDay = 86400;

constexpr pb::Name stateNames[] = {PB_NAME(VXA_ADMIN_USER_STATE_NO_PASSWORD), PB_NAME(VXA_ADMIN_USER_STATE_ENABLED)};
constinit pb::FlagTable stateTable{stateNames};

/// The final "$" is that of a machine account.
bool isAccountName(PbString* user) {
    std::string name = pb::utf8(user);
    if (name.ends_with('$')) {
        name.pop_back();
    }
    return isPlainName(name, "._-");
}

/// chpasswd would take a second line for another account's, and cut the password short at a NUL.
bool fitsOneLine(PbString* password) {
    return pb::chars(password).find_first_of(U"\n\r\0"sv) == std::u32string_view::npos;
}

bool isInState(PbString* user, bool enabled) {
    const int64_t state = vxaAdminUserState(user);
    return state >= 0 && ((state & VXA_ADMIN_USER_STATE_ENABLED) != 0) == enabled;
}

void vxaAdmin___AdminState(PbObj*, IpcServerRequest* request) {
    const int64_t state = vxaAdminUserStateCstr(administratorAccount, -1);
    answer(request, "userState", state >= 0 ? vxaAdminUserStateToString(state) : nullptr);
}

void vxaAdmin___SetAdminState(PbObj*, IpcServerRequest* request) {
    const Ref text = pb::readText(ipc::payloadStore(request), "enabled");
    const std::optional enabled = text ? pb::parseBool(pb::chars(text), true) : std::nullopt;
    answer(request, "success", enabled.has_value() && vxaAdminSetUserStateCstr(administratorAccount, -1, *enabled));
}

void vxaAdmin___SetAdminPassword(PbObj*, IpcServerRequest* request) {
    const Ref password = pb::readText(ipc::payloadStore(request), "newPassword");
    answer(request, "success", password && vxaAdminSetUserPasswordCstr(administratorAccount, -1, password));
}

constexpr ipc::Function functions[] = {
    {"vxaAdminAdminState", mayWait<vxaAdmin___AdminState>},
    {"vxaAdminSetAdminState", mayWait<vxaAdmin___SetAdminState>},
    {"vxaAdminSetAdminPassword", mayWait<vxaAdmin___SetAdminPassword>},
};
constinit ipc::FunctionSet registered{functions};

}  // namespace

PB_DEFINE_COMPONENT(vxaAdmin___UserState, stateTable);
PB_DEFINE_COMPONENT(vxaAdmin___AdminUserIpc, registered);

int64_t vxaAdminUserStateNormalize(int64_t state) {
    return state & (VXA_ADMIN_USER_STATE_NO_PASSWORD | VXA_ADMIN_USER_STATE_ENABLED);
}

PB_DEFINE_NAMES(vxaAdminUserStateFromString, vxaAdminUserStateToString, vxaAdminUserStateNormalize, stateTable);

int64_t vxaAdminUserState(PbString* user) {
    PB_ASSERT(user);
    const std::optional content = readSystemFile("/etc/shadow");
    return content ? shadow::userState(*content, pb::utf8(user), time(nullptr) / secondsPerDay) : -1;
}

bool vxaAdminSetUserState(PbString* user, bool enabled) {
    if (isInState(user, enabled)) {
        return true;
    }
    if (vxaAdminUserState(user) < 0 || !isAccountName(user)) {
        return false;
    }
    const char* change = enabled ? "--unlock --expiredate ''" : "--lock --expiredate 1970-01-02";
    // usermod leaves an account without a password locked, and still exits with 0.
    return succeeds(pb::format("usermod %lc %s", change, user)) && isInState(user, enabled);
}

bool vxaAdminSetUserPassword(PbString* user, PbString* password) {
    PB_ASSERT(password);
    if (vxaAdminUserState(user) < 0 || !isAccountName(user) || !fitsOneLine(password)) {
        return false;
    }
    Ref options = vxaAdminExecuteOptionsCreate(pb::string("chpasswd"));
    vxaAdminExecuteOptionsSetCharset(options.slot(), PB_CHARSET_UTF_8);
    const Ref execute = vxaAdminExecuteTryCreate(options, nullptr);
    if (!execute) {
        return false;
    }
    const bool written = vxaAdminExecuteInput(execute, pb::format("%s:%s", user, password), true);
    return awaitEnd(execute) == 0 && written;
}

int64_t vxaAdminUserStateCstr(const char* user, int64_t length) {
    PB_ASSERT(user);
    return vxaAdminUserState(Ref(pbStringCreateFromCstr(user, length)));
}

bool vxaAdminSetUserStateCstr(const char* user, int64_t length, bool enabled) {
    PB_ASSERT(user);
    return vxaAdminSetUserState(Ref(pbStringCreateFromCstr(user, length)), enabled);
}

bool vxaAdminSetUserPasswordCstr(const char* user, int64_t length, PbString* password) {
    PB_ASSERT(user);
    return vxaAdminSetUserPassword(Ref(pbStringCreateFromCstr(user, length)), password);
}
