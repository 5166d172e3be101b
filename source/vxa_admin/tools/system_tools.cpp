// The tools that show and change the system's settings.

#include <pb/pb_timezone.h>
#include <vxa_admin/vxa_admin_hostname.h>
#include <vxa_admin/vxa_admin_service.h>
#include <vxa_admin/vxa_admin_shutdown.h>
#include <vxa_admin/vxa_admin_ssh_config.h>
#include <vxa_admin/vxa_admin_timezone.h>
#include <vxa_admin/vxa_admin_user.h>
#include <pb/cxx/command_line.hpp>
#include <pb/cxx/store.hpp>
#include <pb/cxx/vector.hpp>

#include "base/appliance.hpp"
#include "tools/tools.hpp"

namespace vxa_admin {
namespace {

/// A setting that may need a reboot to take effect.
struct BootSetting {
    const char* name;
    const char* failure;
    bool (*setter)(PbString* value, bool* rebootRequired);

    /// Without a value there is nothing to do.
    bool set(PbString* value, PbMessageSink* out) const {
        bool rebootRequired = false;
        if (!value) {
            return true;
        }
        if (!setter(value, &rebootRequired)) {
            return pb::fail(out, failure);
        }
        return pb::say(out, "%lc set to %s, rebootRequired=%b", name, value, rebootRequired);
    }
};

constexpr BootSetting hostnameSetting = {"hostname", "vxaAdminSetHostname failed", vxaAdminSetHostname};
constexpr BootSetting domainSetting = {"domain", "vxaAdminSetDomain failed", vxaAdminSetDomain};
constexpr BootSetting timezoneSetting = {"timezone", "vxaAdminSetTimezone failed", vxaAdminSetTimezone};

void listTimezones(PbMessageSink* out) {
    for (const pb::StoreEntry& entry : pb::entries(Ref(vxaAdminTimezones()))) {
        const Ref name = pb::readText(entry.store, "name");
        if (const std::optional delta = pb::readInt(entry.store, "delta"); name && delta) {
            pb::say(out, "%s: %i", name, *delta);
        }
    }
}

/// Clearing wins.
int64_t withFlag(int64_t state, int64_t flag, bool set, bool clear) {
    return clear ? state & ~flag : set ? state | flag : state;
}

bool changeServiceState(PbString* name, int64_t target, PbMessageSink* out) {
    const Ref text = vxaAdminServiceStateToString(target);
    pb::say(out, "setting service %s into state: %s", name, text);
    return vxaAdminSetServiceState(name, target)
               ? pb::say(out, "service %s has been set to state: %s", name, text)
               : pb::fail(out, "service %s could not be set to state: %s!", name, text);
}

}  // namespace

bool shutdownTool(PbVector* argv, PbMessageSink* out, PbSignal*) {
    int64_t type = VXA_ADMIN_SHUTDOWN_TYPE_HALT;
    const auto takeType = [&](pb::CommandLine& line) {
        type = vxaAdminShutdownTypeFromString(line.value());
        return VXA_ADMIN_SHUTDOWN_TYPE_OK(type) || line.refuse("invalid shutdown-type specified");
    };
    if (!pb::CommandLine(argv, out).parse({{"type", PB_OPT_FLAG_ARGUMENT, takeType}})) {
        return false;
    }
    return vxaAdminShutdown(type) || pb::fail(out, "shutdown operation failed!");
}

bool timezoneTool(PbVector* argv, PbMessageSink* out, PbSignal*) {
    Ref<PbString> zone;
    Ref<PbString> hint;
    bool list = false;
    if (!pb::CommandLine(argv, out).parse({{"timezone", zone}, {"hint", hint}, {"list", list}})) {
        return false;
    }
    pb::say(out, "current Timezone: %~s", vxaAdminTimezone(hint));
    if (list) {
        listTimezones(out);
    }
    if (zone && !pbTimezoneIanaOk(zone)) {
        return pb::fail(out, "%s is no valid timezone id", zone);
    }
    return timezoneSetting.set(zone, out);
}

bool hostnameTool(PbVector* argv, PbMessageSink* out, PbSignal*) {
    Ref<PbString> hostname;
    Ref<PbString> domain;
    if (!pb::CommandLine(argv, out).parse({{"hostname", hostname}, {"domain", domain}})) {
        return false;
    }
    pb::say(out, "current hostname: %~s", vxaAdminHostname());
    pb::say(out, "current domain: %~s", vxaAdminDomain());
    return hostnameSetting.set(hostname, out) && domainSetting.set(domain, out);
}

bool userTool(PbVector* argv, PbMessageSink* out, PbSignal*) {
    Ref<PbString> name;
    Ref<PbString> password;
    bool enable = false;
    bool disable = false;
    pb::CommandLine line(argv, out);
    if (!line.parse({{"username", name}, {"password", password}, {"enable", enable}, {"disable", disable}})) {
        return false;
    }
    if (!name) {
        return pb::fail(out, "--username has to be specified!");
    }
    const int64_t state = vxaAdminUserState(name);
    bool succeeded = state >= 0
                         ? pb::say(out, "user %s is currently in state: %~s", name, vxaAdminUserStateToString(state))
                         : pb::fail(out, "user %s cannot be found!", name);
    if (password) {
        succeeded &= vxaAdminSetUserPassword(name, password)
                         ? pb::say(out, "password for user %s has been set", name)
                         : pb::fail(out, "password for user %s could not be set!", name);
    }
    if (enable) {
        succeeded &= vxaAdminSetUserState(name, true) ? pb::say(out, "user %s has been enabled", name)
                                                      : pb::fail(out, "could not enable user %s!", name);
    }
    if (disable) {
        succeeded &= vxaAdminSetUserState(name, false) ? pb::say(out, "user %s has been disabled", name)
                                                       : pb::fail(out, "could not disable user %s!", name);
    }
    return succeeded;
}

bool serviceTool(PbVector* argv, PbMessageSink* out, PbSignal*) {
    Ref<PbString> name;
    bool enable = false;
    bool disable = false;
    bool start = false;
    bool stop = false;
    bool kill = false;
    pb::CommandLine line(argv, out);
    if (!line.parse({{"name", name},
                     {"enable", enable},
                     {"disable", disable},
                     {"start", start},
                     {"stop", stop},
                     {"kill", kill}})) {
        return false;
    }
    if (!name) {
        return pb::fail(out, "--name has to be specified!");
    }
    const int64_t state = vxaAdminServiceState(name);
    if (state < 0) {
        return pb::fail(out, "service %s not found!", name);
    }
    pb::say(out, "service %s is currently in state: %~s", name, vxaAdminServiceStateToString(state));
    if (kill) {
        return vxaAdminKillService(name) ? pb::say(out, "service %s was killed", name)
                                         : pb::fail(out, "service %s could not be killed!", name);
    }
    int64_t target = withFlag(state, VXA_ADMIN_SERVICE_STATE_ENABLED, enable, disable);
    target = withFlag(target, VXA_ADMIN_SERVICE_STATE_STARTED, start, stop);
    return target == state || changeServiceState(name, target, out);
}

bool sshTool(PbVector*, PbMessageSink* out, PbSignal*) {
    pb::say(out, "SSH state: %i", vxaAdminServiceStateCstr(sshService, -1));
    const Ref config = vxaAdminSshdConfig();
    if (!config) {
        return pb::fail(out, "could not read ssh config!");
    }
    for (int64_t index = 0; auto* address : pb::elements<VxaAdminSshAddress>(vxaAdminSshConfigAddresses(config))) {
        pb::say(out, "%i -> %~s", index++, vxaAdminSshAddressToConfig(address));
    }
    return vxaAdminSetSshdConfig(config);
}

}  // namespace vxa_admin
