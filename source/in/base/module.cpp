/*
 * Starts and stops the library's components by walking three tables of functions, which the module
 * definition at the end hands to the loader. Startup runs one table. Stopping takes two phases:
 * the first drops what the module keeps alive, and the wait phase ends what its remaining objects
 * may still use.
 */
#include <in/in_module.h>

#include <pb/cxx/module.hpp>

#include "base/components.hpp"

namespace {

using Step = void (*)();

// The module backend comes last because its information function reads the interface table, and
// for the same reason it is the first to go at shutdown. A new component needs its startup here
// and its shutdown in one of the two lists below; in___NwInterfaces has a step in both.
const Step startupSteps[] = {
    in___AddressVersionStartup,
    in___FlagsStartup,
    in___StackCsStartup,
    in___CsupdateStartup,
    in___FilterCsStartup,
    in___FilterEntryFlagsStartup,
    in___ImpDnsStartup,
    in___MapStackBackendStartup,
    in___MapStackCsStartup,
    in___MapStaticMapResultStartup,
    in___MapStaticStackBackendStartup,
    in___MapStaticStackCsStartup,
    in___NwAddressTypeStartup,
    in___NwInterfaceStatusStartup,
    in___NwInterfaceFlagsStartup,
    in___NwInterfacesStartup,
    in___NwStackCsStartup,
    in___QosDefaultsStartup,
    in___QosLayer2PcpStartup,
    in___QosStackCsStartup,
    in___QosWindowsTrafficTypeStartup,
    in___TcpFlagsStartup,
    in___TcpChannelUnixStartup,
    in___UdpFlagsStartup,
    in___CsModuleBackendStartup,
};

/// These let go of the objects that the module itself keeps alive.
const Step shutdownSteps[] = {
    in___CsModuleBackendShutdown, in___QosStackCsShutdown,       in___NwInterfacesShutdown,
    in___NwStackCsShutdown,       in___MapStaticStackCsShutdown, in___MapStaticStackBackendShutdown,
    in___MapStackCsShutdown,      in___FilterCsShutdown,         in___StackCsShutdown,
    in___CsupdateShutdown,
};

/// These serve the module's objects, which workers may still be freeing until the loader has seen the last one go.
const Step shutdownWaitSteps[] = {
    in___TcpChannelUnixShutdown,
    in___UdpFlagsShutdown,
    in___TcpFlagsShutdown,
    in___QosWindowsTrafficTypeShutdown,
    in___QosLayer2PcpShutdown,
    in___QosDefaultsShutdown,
    in___NwInterfacesShutdownWait,
    in___NwInterfaceFlagsShutdown,
    in___NwInterfaceStatusShutdown,
    in___NwAddressTypeShutdown,
    in___MapStaticMapResultShutdown,
    in___MapStackBackendShutdown,
    in___ImpDnsShutdown,
    in___FilterEntryFlagsShutdown,
    in___FlagsShutdown,
    in___AddressVersionShutdown,
};

void run(std::span<const Step> steps) {
    for (const Step step : steps) {
        step();
    }
}

bool in___ModuleStartup() {
    // The steps return nothing, so startup has no failure to report.
    run(startupSteps);
    return true;
}

void in___ModuleShutdown() {
    run(shutdownSteps);
}

void in___ModuleShutdownWait() {
    run(shutdownWaitSteps);
}

}  // namespace

PB_DEFINE_MODULE("Internetworking", "20.0", "cs iri pb rfc tr unix", "", .startup = in___ModuleStartup,
                 .shutdown = in___ModuleShutdown, .shutdownWait = in___ModuleShutdownWait);
