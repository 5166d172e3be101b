#include <ins/ins_module.h>

#include <pb/cxx/module.hpp>

#include "components.hpp"

namespace {

/// These serve the module's objects, which workers may still be using until the loader has seen the last one go.
constexpr pb::Component services[] = {PB_COMPONENT(ins___AdmissionClock), PB_COMPONENT(ins___CertificateFlags),
                                      PB_COMPONENT(ins___HandshakeDomain), PB_COMPONENT(ins___TcpBio)};

bool startup() {
    pb::startInOrder(services);
    ins___StackCsStartup();
    return true;
}

void shutdownWait() {
    pb::stopInReverse(services);
}

}  // namespace

PB_DEFINE_MODULE("Transport Layer Security", "0.0", "cry cs in pb tr", "", .startup = startup,
                 .shutdown = ins___StackCsShutdown, .shutdownWait = shutdownWait);
