/// The administration module's components. module.cpp has the order in which they start and stop.
#pragma once

#include <pb/cxx/component.hpp>

PB_DECLARE_COMPONENT(vxaAdmin___AdminUserIpc);
PB_DECLARE_COMPONENT(vxaAdmin___Capabilities);
PB_DECLARE_COMPONENT(vxaAdmin___CapabilitiesIpc);
PB_DECLARE_COMPONENT(vxaAdmin___CarpState);
PB_DECLARE_COMPONENT(vxaAdmin___CertificateStoreIpc);
PB_DECLARE_COMPONENT(vxaAdmin___CertificateStoreLocation);
PB_DECLARE_COMPONENT(vxaAdmin___CertificateStoreUser);
PB_DECLARE_COMPONENT(vxaAdmin___FileSystemStatsIpc);
PB_DECLARE_COMPONENT(vxaAdmin___HostnameIpc);
PB_DECLARE_COMPONENT(vxaAdmin___Installations);
PB_DECLARE_COMPONENT(vxaAdmin___NetworkDeviceState);
PB_DECLARE_COMPONENT(vxaAdmin___RepositoryProxyIpc);
PB_DECLARE_COMPONENT(vxaAdmin___ServiceState);
PB_DECLARE_COMPONENT(vxaAdmin___ShutdownIpc);
PB_DECLARE_COMPONENT(vxaAdmin___ShutdownType);
PB_DECLARE_COMPONENT(vxaAdmin___SshdIpc);
PB_DECLARE_COMPONENT(vxaAdmin___TimezoneIpc);
PB_DECLARE_COMPONENT(vxaAdmin___UserState);
PB_DECLARE_COMPONENT(vxaAdmin___VersionsIpc);
