/// The network library's components. module.cpp has the order in which they start and stop.
#pragma once

#include <pb/cxx/component.hpp>

PB_DECLARE_COMPONENT(in___AddressVersion);
PB_DECLARE_COMPONENT(in___CsModuleBackend);
PB_DECLARE_COMPONENT(in___Csupdate);
PB_DECLARE_COMPONENT(in___FilterCs);
PB_DECLARE_COMPONENT(in___FilterEntryFlags);
PB_DECLARE_COMPONENT(in___Flags);
PB_DECLARE_COMPONENT(in___ImpDns);
PB_DECLARE_COMPONENT(in___MapStackBackend);
PB_DECLARE_COMPONENT(in___MapStackCs);
PB_DECLARE_COMPONENT(in___MapStaticMapResult);
PB_DECLARE_COMPONENT(in___MapStaticStackBackend);
PB_DECLARE_COMPONENT(in___MapStaticStackCs);
PB_DECLARE_COMPONENT(in___NwAddressType);
PB_DECLARE_COMPONENT(in___NwInterfaceFlags);
PB_DECLARE_COMPONENT(in___NwInterfaceStatus);
PB_DECLARE_COMPONENT(in___NwInterfaces);
PB_DECLARE_COMPONENT(in___NwStackCs);
PB_DECLARE_COMPONENT(in___QosDefaults);
PB_DECLARE_COMPONENT(in___QosLayer2Pcp);
PB_DECLARE_COMPONENT(in___QosStackCs);
PB_DECLARE_COMPONENT(in___QosWindowsTrafficType);
PB_DECLARE_COMPONENT(in___StackCs);
PB_DECLARE_COMPONENT(in___TcpChannelUnix);
PB_DECLARE_COMPONENT(in___TcpFlags);
PB_DECLARE_COMPONENT(in___UdpFlags);

void in___NwInterfacesShutdownWait();
/// False once the module has begun to shut down: the table then watches no link, so no interface ends any more.
bool in___NwInterfacesWatching();
