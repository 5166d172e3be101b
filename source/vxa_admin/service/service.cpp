#include <vxa_admin/vxa_admin_service.h>

#include <pb/cxx/format.hpp>
#include <pb/cxx/names.hpp>
#include <pb/cxx/string.hpp>

#include "base/components.hpp"
#include "base/text.hpp"
#include "execute/command.hpp"
#include "service/service_steps.hpp"
#include "service/systemctl_output.hpp"

using namespace vxa_admin;

namespace {

constexpr pb::Name stateNames[] = {PB_NAME(VXA_ADMIN_SERVICE_STATE_STARTED), PB_NAME(VXA_ADMIN_SERVICE_STATE_ENABLED)};
constinit pb::FlagTable stateTable{stateNames};

bool isServiceName(PbString* name) {
    PB_ASSERT(name);
    return isPlainName(pb::utf8(name), ":-_.@");
}

systemctl::Status statusOf(PbString* name) {
    return systemctl::parseStatus(outputOf(pb::format("systemctl status %s", name)).value_or(""));
}

bool control(const char* verb, PbString* name) {
    return succeeds(pb::format("systemctl %lc %s", verb, name));
}

bool always() {
    return true;
}

}  // namespace

namespace vxa_admin {

int64_t serviceState(PbString* name, const GoesOn& goesOn) {
    if (!isServiceName(name) || !goesOn()) {
        return -1;
    }
    const std::string unitFiles = outputOf(pb::string("systemctl list-unit-files")).value_or("");
    const std::optional fileState = systemctl::unitFileState(unitFiles, pb::utf8(name) + ".service");
    if (!fileState || !goesOn()) {
        return -1;
    }
    return (fileState == "enabled" ? VXA_ADMIN_SERVICE_STATE_ENABLED : 0) |
           (statusOf(name).running ? VXA_ADMIN_SERVICE_STATE_STARTED : 0);
}

bool setServiceState(PbString* name, int64_t target, const GoesOn& goesOn) {
    const int64_t state = serviceState(name, goesOn);
    if (state < 0) {
        return false;
    }
    return state == target ||
           (goesOn() && control(target & VXA_ADMIN_SERVICE_STATE_STARTED ? "start" : "stop", name) && goesOn() &&
            control(target & VXA_ADMIN_SERVICE_STATE_ENABLED ? "enable" : "disable", name));
}

bool killService(PbString* name, const GoesOn& goesOn) {
    if (!isServiceName(name) || !goesOn()) {
        return false;
    }
    // 1 is init, and the numbers below it mean whole groups of processes to kill.
    const systemctl::Status status = statusOf(name);
    return status.running && status.mainPid > 1 && goesOn() && succeeds(pb::format("kill -9 %i", *status.mainPid));
}

}  // namespace vxa_admin

PB_DEFINE_COMPONENT(vxaAdmin___ServiceState, stateTable);

int64_t vxaAdminServiceStateNormalize(int64_t state) {
    return state & (VXA_ADMIN_SERVICE_STATE_ENABLED | VXA_ADMIN_SERVICE_STATE_STARTED);
}

PB_DEFINE_NAMES(
    vxaAdminServiceStateFromString,
    vxaAdminServiceStateToString,
    vxaAdminServiceStateNormalize,
    stateTable);

int64_t vxaAdminServiceState(PbString* name) {
    return serviceState(name, always);
}

bool vxaAdminSetServiceState(PbString* name, int64_t target) {
    return setServiceState(name, target, always);
}

bool vxaAdminKillService(PbString* name) {
    return killService(name, always);
}

int64_t vxaAdminServiceStateCstr(const char* name, int64_t length) {
    PB_ASSERT(name);
    return vxaAdminServiceState(Ref(pbStringCreateFromCstr(name, length)));
}

bool vxaAdminSetServiceStateCstr(const char* name, int64_t length, int64_t target) {
    PB_ASSERT(name);
    return vxaAdminSetServiceState(Ref(pbStringCreateFromCstr(name, length)), target);
}

bool vxaAdminKillServiceCstr(const char* name, int64_t length) {
    PB_ASSERT(name);
    return vxaAdminKillService(Ref(pbStringCreateFromCstr(name, length)));
}
