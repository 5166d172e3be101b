/*
 * Checks the conversion of transports to and from text: spaces around a name are ignored, case
 * matters, and unknown text gives -1.
 */
#include <ipc/ipc_transport.h>

#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>

#include "support/abort.hpp"

namespace {

TEST(Transport, ReadsNamesAndNumbersAndRefusesNoText) {
    const std::pair<const char*, int64_t> cases[] = {
        {"IPC_TRANSPORT_TLS", IPC_TRANSPORT_TLS},
        {" IPC_TRANSPORT_TCP ", IPC_TRANSPORT_TCP},
        {"1", IPC_TRANSPORT_TCP},
        {"2", -1},
        {"ipc_transport_tls", -1},
    };
    for (const auto& [text, transport] : cases) {
        EXPECT_EQ(ipcTransportFromString(pb::string(text)), transport) << text;
    }
    EXPECT_EQ(pb::utf8(Ref(ipcTransportToString(IPC_TRANSPORT_TCP))), "IPC_TRANSPORT_TCP");
    // Null is a misuse and aborts, unlike text that names no transport.
    EXPECT_ABORT(ipcTransportFromString(nullptr), "pbs");
    EXPECT_ABORT(Ref(ipcTransportToString(2)), "IPC_TRANSPORT_OK( transport )");
}

}  // namespace
