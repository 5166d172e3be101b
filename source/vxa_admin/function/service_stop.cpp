#include "function/service_stop.hpp"

#include <vxa_admin/vxa_admin_service.h>

namespace vxa_admin {

ServiceStop stopService(PbString* name, const GoesOn& goesOn) {
    ServiceStop stop;
    stop.state = serviceState(name, goesOn);
    if (stop.state != -1 && (stop.state & VXA_ADMIN_SERVICE_STATE_STARTED)) {
        stop.stopped = setServiceState(name, stop.state & VXA_ADMIN_SERVICE_STATE_ENABLED, goesOn);
    }
    stop.killed = killService(name, goesOn);
    return stop;
}

void traceServiceStop(const ServiceStop& stop, PbString* name, const tr::Stream& trace) {
    if (stop.state == -1) {
        trace.text("[vxaAdminServiceState(%s)] could not retrieve state!", name);
    } else if (stop.stopped == true) {
        trace.text("[vxaAdminServiceState(%s)] service was stopped", name);
    } else if (stop.stopped == false) {
        trace.text("[vxaAdminServiceState(%s)] could not stop service!", name);
    }
    if (stop.killed) {
        trace.text("[vxaAdminKillService(%s)] service was killed", name);
    } else {
        trace.text("[vxaAdminKillService(%s)] could not kill service!", name);
    }
}

}  // namespace vxa_admin
