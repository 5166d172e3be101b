/*
 * Checks when a server listens and with which settings, as its options and the configuration
 * objects they name come, change and go. NamedObject puts such an object into the database for a
 * scope, and answers() probes from outside by calling "ipcIdentifier" over a new connection.
 * Changes take effect in the background, so the tests wait for the server to go up or down before
 * they probe.
 */
#include <ipc/ipc_server.h>

#include <cs/cs_object.h>
#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>

#include "local_server.hpp"
#include "support/status.hpp"
#include "support/store.hpp"
#include "support/wait.hpp"

namespace {

using namespace std::string_literals;

/// An object of the configuration database, until the scope ends.
class NamedObject {
public:
    NamedObject(const char* name, const char* sort, std::string_view config) : name_(pb::string(name)) {
        EXPECT_TRUE(Ref(csObjectTableTryCreateObject(name_, pb::string(sort), test::store(config))));
    }
    ~NamedObject() { csObjectTableDelObject(name_); }

    Ref<PbObj> get() const { return csObjectTableLookupObjectByName(name_); }

private:
    Ref<PbString> name_;
};

std::string askForIdentifier(IpcTransportChannel* channel) {
    test::sendMessage(channel, test::requestMessage(0, "ipcIdentifier"));
    return test::receiveMessage(channel);
}

bool answers(int64_t port = test::defaultTcpPort, std::string_view address = "127.0.0.1") {
    const Ref channel = test::openChannel(port, address);
    // Success starts with 2. A refused connection gives null, and one that ends or times out gives
    // a text in parentheses, so each of these counts as no answer.
    return channel && askForIdentifier(channel).starts_with('\2');
}

TEST(Server, FollowsItsNamedStackAndThatStacksAddress) {
    // The stack is named before any object has that name, so the server exists but starts out
    // down.
    const NamedObject object("server", "IPC_SERVER", "transport IPC_TRANSPORT_TCP \n inStackName stack");
    const Ref<IpcServer> server = ipcServerFrom(object.get());
    const Ref status = csObjectStatus(server.obj());
    EXPECT_FALSE(test::statusUp(status));
    {
        const NamedObject stack("stack", "IN_STACK", "address 127.0.0.1");
        ASSERT_TRUE(test::waitUntilUp(server));
        // The status fetched while the server was down shows the new state without being fetched
        // again.
        EXPECT_TRUE(test::statusUp(status));
        EXPECT_TRUE(answers());

        csObjectSetConfig(stack.get(), test::store("address ::1"));
        // Waits for the old address to fall silent first; otherwise the next wait could be met by
        // the server still listening there.
        EXPECT_TRUE(test::waitUntil([] { return !answers(); }));
        EXPECT_TRUE(test::waitUntilUp(server));
    }
    // The stack object was deleted at the end of the scope, and the server goes down with it.
    ASSERT_TRUE(test::waitUntilUp(server, false));
    EXPECT_FALSE(test::statusUp(status));
}

TEST(Server, MovesToANewPortWhileOpenSessionsKeepTheirOptions) {
    Ref options = test::localServerOptions();
    const Ref server = ipcServerCreate(options, nullptr);
    ASSERT_TRUE(test::waitUntilUp(server));
    const Ref before = test::openChannel();
    // Success for number 0 with a payload of one byte, 0, which says that there is no identifier.
    // With "x" the payload has four bytes: 1 for present, then the length in one byte, then the
    // letter.
    const std::string noIdentifier = "\2\0\1\1\0"s;
    ASSERT_EQ(askForIdentifier(before), noIdentifier);

    ipcServerOptionsSetPort(options.slot(), 4000);
    ipcServerOptionsSetIdentifier(options.slot(), pb::string("x"));
    // The setters above change the local options alone; the server takes them over here.
    ipcServerSetOptions(server, options);
    ASSERT_TRUE(test::waitUntil([] { return answers(4000); }));
    EXPECT_FALSE(answers());
    EXPECT_EQ(askForIdentifier(test::openChannel(4000)), "\2\0\1\4\1\1\1x"s);
    // The old connection outlives the move and still reports the options it was opened under.
    EXPECT_EQ(askForIdentifier(before), noIdentifier);
}

TEST(Server, NeverListensWithoutTheFilterThatItNames) {
    Ref options = test::localServerOptions();
    const Ref server = ipcServerCreate(options, nullptr);
    ASSERT_TRUE(test::waitUntilUp(server));

    // An object with the right name but the wrong sort must not pass for the filter.
    const NamedObject otherSort("filter", "IN_STACK", "");
    ipcServerOptionsSetInFilterName(options.slot(), pb::string("filter"));
    ipcServerSetOptions(server, options);
    ASSERT_TRUE(test::waitUntilUp(server, false));
    EXPECT_FALSE(answers());

    for (const std::string permitted : {"127.0.0.1", "192.0.2.1"}) {
        {
            const NamedObject filter("filter", "IN_FILTER",
                                     "entries [ { flags IN_FILTER_ENTRY_FLAG_ADDRESS \n host " + permitted + " } ]");
            ASSERT_TRUE(test::waitUntilUp(server));
            EXPECT_EQ(answers(), permitted == "127.0.0.1");
        }
        ASSERT_TRUE(test::waitUntilUp(server, false));
    }
}

TEST(Server, DoesNotFallBackToTcpWithoutATlsStack) {
    // The port is set explicitly, so the change to TLS leaves it alone and the last probe asks at
    // the right place.
    Ref options = test::localServerOptions("port 4000");
    const Ref server = ipcServerCreate(options, nullptr);
    ASSERT_TRUE(test::waitUntilUp(server));

    // The options carry a plain stack and no TLS stack, so the server must go down instead of
    // serving on over TCP.
    ipcServerOptionsSetTransport(options.slot(), IPC_TRANSPORT_TLS);
    ipcServerSetOptions(server, options);
    ASSERT_TRUE(test::waitUntilUp(server, false));
    EXPECT_FALSE(answers(4000));
}

TEST(Server, TriesAgainForAPortThatWasTaken) {
    Ref first = ipcServerCreate(test::localServerOptions(), nullptr);
    ASSERT_TRUE(test::waitUntilUp(first));
    Ref options = test::localServerOptions("port 4000");
    const Ref second = ipcServerCreate(options, nullptr);
    ASSERT_TRUE(test::waitUntilUp(second));

    // The TCP default is the port that the first server holds, so the second one gives up 4000 and
    // cannot listen.
    ipcServerOptionsSetPortDefault(options.slot());
    ipcServerSetOptions(second, options);
    ASSERT_TRUE(test::waitUntilUp(second, false));
    first = nullptr;
    // Nothing is called on the second server after the port is freed; it has to try again by
    // itself.
    ASSERT_TRUE(test::waitUntilUp(second));
    EXPECT_TRUE(answers());
}

}  // namespace
