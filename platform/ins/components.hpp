/*
 * Declares the components that the module's startup and shutdown refer to by name.
 */
#pragma once

#include <pb/cxx/component.hpp>

PB_DECLARE_COMPONENT(ins___AdmissionClock);
PB_DECLARE_COMPONENT(ins___CertificateFlags);
PB_DECLARE_COMPONENT(ins___HandshakeDomain);
PB_DECLARE_COMPONENT(ins___TcpBio);
PB_DECLARE_COMPONENT(ins___StackCs);
