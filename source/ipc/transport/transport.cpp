/*
 * Converts transports to and from their names through one table, which also serves the component,
 * so a transport added to the list is known to all three.
 */
#include <ipc/ipc_transport.h>

#include <pb/cxx/names.hpp>

#include "base/components.hpp"

namespace {

constexpr pb::Name transportNames[] = {PB_NAME(IPC_TRANSPORT_TLS), PB_NAME(IPC_TRANSPORT_TCP)};
constinit pb::EnumTable transports{transportNames};

}  // namespace

PB_DEFINE_COMPONENT(ipc___Transport, transports);

int64_t ipcTransportFromString(PbString* text) {
    return transports.parse(text);
}

PB_NEW(PbString) ipcTransportToString(int64_t transport) {
    PB_ASSERT_AS(IPC_TRANSPORT_OK(transport), "IPC_TRANSPORT_OK( transport )");
    return transports.generate(transport);
}
