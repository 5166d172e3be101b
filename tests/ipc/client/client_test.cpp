/*
 * Checks which client options survive a store, and how a client that is configured by object names
 * follows changes to the object table. The second test creates, reconfigures and deletes table
 * objects and waits after each step until the client has taken it up. A session opened at the
 * start shows what is not changed by this.
 */
#include <ipc/ipc.h>

#include <cs/cs_object.h>
#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>

#include "support/store.hpp"
#include "support/wait.hpp"

namespace {

TEST(ClientOptions, KeepWhatIsValidOfAStore) {
    // No second text means that the store comes back whole. In the last case nothing is valid;
    // 65536, for instance, is one above the highest port.
    const std::pair<const char*, const char*> cases[] = {
        {"host appliance.example \n port 4000 \n inFilterName guard", nullptr},
        {"host \"::1\" \n transport IPC_TRANSPORT_TCP \n maxFrameSize 0", nullptr},
        {"host two..dots \n port 65536 \n maxFrameSize -1 \n transport UDP \n unknown 1", ""},
    };
    for (const auto& [stored, kept] : cases) {
        const Ref options = ipcClientOptionsRestore(test::store(stored));
        EXPECT_STORE(Ref(ipcClientOptionsStore(options, false)), kept ? kept : stored);
    }
    const Ref tcp = ipcClientOptionsRestore(test::store("transport IPC_TRANSPORT_TCP"));
    // With true the defaults are written out as well, while false above gave only what had been
    // set.
    EXPECT_STORE(Ref(ipcClientOptionsStore(tcp, true)),
                 "transport IPC_TRANSPORT_TCP \n port 12101 \n maxFrameSize 40000000");
}

TEST(Client, FollowsItsConfigurationWhileSessionsKeepTheirs) {
    const auto create = [](const char* name, const char* sort, const char* config) {
        return Ref(csObjectTableTryCreateObject(pb::string(name), pb::string(sort), test::store(config)));
    };
    const Ref client = pb::as<IpcClient>(create("client", "IPC_CLIENT", "inStackName first \n port 1"));
    const auto comesToUse = [&](PbObj* expected) {
        // The change reaches the client at some later time, so the condition is checked again on
        // its updates instead of once.
        return test::waitUntil(client, ipcClientUpdateAddSignalable, [&] {
            Ref<InStack> stack;
            ipc___ClientConfiguration(client, nullptr, stack.slot(), nullptr, nullptr, nullptr);
            return stack.obj() == expected;
        });
    };
    const Ref session = ipcClientSessionCreate(client, nullptr);
    // The client was created with the name of a stack that did not exist yet, and has to find it
    // when it appears.
    EXPECT_TRUE(comesToUse(create("first", "IN_STACK", "")));

    const Ref second = create("second", "IN_STACK", "");
    csObjectSetConfig(client.obj(), test::store("inStackName second \n port 2"));
    EXPECT_TRUE(comesToUse(second));
    EXPECT_EQ(ipcClientOptionsPort(Ref(ipcClientSessionOptions(session))), 1);

    // The configuration still names the deleted stack, so the client must end up with none and not
    // fall back to "first".
    csObjectTableDelObject(pb::string("second"));
    EXPECT_TRUE(comesToUse(nullptr));

    // The table is shared by the whole process, so what is left in it would be seen by later
    // tests.
    csObjectTableDelObject(pb::string("first"));
    csObjectTableDelObject(pb::string("client"));
}

}  // namespace
