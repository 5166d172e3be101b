/*
 * Runs access probes against a listening socket and checks which local address and which host the
 * resulting session uses. Each record goes through route(), which waits for the probe to end and
 * turns its session into text, or into "(error)" if there is none. The server never accepts by
 * itself: the kernel completes the handshake from the listen backlog, which is enough for a TCP
 * session.
 */
#include <ipc/ipc.h>

#include <in/in_nw_util.h>
#include <pb/pb_vector.h>
#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>

#include "ipc/client/scripted_server.hpp"
#include "support/command.hpp"
#include "support/store.hpp"
#include "support/wait.hpp"

namespace {

Ref<IpcAccessProbe> finishedProbe(const std::string& record) {
    Ref probe = ipcAccessProbeCreate(Ref(ipcAccessRestore(test::store(record))), nullptr);
    EXPECT_TRUE(test::waitFor(probe, ipcAccessProbeEndAddSignalable));
    // Both are booleans, so this demands that exactly one holds: a finished probe has either an
    // error or a session.
    EXPECT_NE(ipcAccessProbeError(probe), ipcAccessProbeHasClientSession(probe));
    return probe;
}

/// "LOCAL -> HOST" of the session that the probe arrives at, or "(error)".
std::string route(const std::string& record) {
    const Ref session = ipcAccessProbeClientSession(finishedProbe(record));
    if (!session) {
        return "(error)";
    }
    const Ref options = ipcClientSessionOptions(session);
    const Ref local = inStackAddress(Ref(ipcClientOptionsInStack(options)));
    return pb::utf8(Ref(inAddressToString(local))) + " -> " + pb::utf8(Ref(ipcClientOptionsHost(options)));
}

TEST(AccessProbe, TriesTheAddressAndThenTheHostButNeverGuessesTheTransport) {
    test::nameTheServer();
    const std::pair<const char*, const char*> cases[] = {
        {"transport IPC_TRANSPORT_TCP \n address 127.0.0.1 \n host server.test", "127.0.0.1 -> 127.0.0.1"},
        {"transport IPC_TRANSPORT_TCP \n address 127.0.0.9 \n host server.test", "127.0.0.1 -> server.test"},
        {"transport IPC_TRANSPORT_TCP \n host server.test", "127.0.0.1 -> server.test"},
        {"transport IPC_TRANSPORT_TCP \n address 127.0.0.9", "(error)"},
        {"transport IPC_TRANSPORT_TCP", "(error)"},
        {"transport IPC_TRANSPORT_TLS \n address 127.0.0.1", "(error)"},
        {"address 127.0.0.1", "(error)"},
    };
    for (const auto& [record, expected] : cases) {
        const test::ScriptedServer server;
        EXPECT_EQ(route(record + ("\n port " + std::to_string(server.port()))), expected) << record;
    }
}

TEST(AccessProbe, StartsFromTheLocalAddressThatIsMostLikeTheServers) {
    const std::string addresses[] = {"10.0.0.1", "10.1.2.7", "10.9.0.1", "192.168.0.5"};
    for (const std::string& address : addresses) {
        test::outputOf({"ip", "address", "add", address + "/8", "dev", "lo"});
    }
    ASSERT_TRUE(
        test::waitUntil([] { return pbVectorLength(Ref(in___NwUtilGatherLayer3UnicastAddressesVector())) >= 6; }));

    const test::ScriptedServer server("10.1.2.3");
    EXPECT_EQ(route("transport IPC_TRANSPORT_TCP \n address 10.1.2.3 \n port " + std::to_string(server.port())),
              "10.1.2.7 -> 10.1.2.3");
}

}  // namespace
