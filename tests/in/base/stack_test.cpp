/*
 * Tests how a stack picks its address and interfaces, on real network devices that are set up once
 * with the ip command and shared by the tests. Options are given as store text, and describe()
 * turns the resulting configuration into one line to compare. Changes arrive asynchronously, so
 * tests that cause one wait for a signal or for a condition. A test that alters the devices must
 * undo it, as the others rely on the same addresses.
 */
#include <in/in_stack.h>

#include <cs/cs_object.h>
#include <in/in_nw_interface.h>
#include <in/in_nw_util.h>
#include <pb/cxx/format.hpp>
#include <pb/cxx/store.hpp>
#include <pb/cxx/string.hpp>
#include <pb/cxx/vector.hpp>

#include <fstream>
#include <set>
#include <sstream>

#include "in/support/stack.hpp"
#include "support/command.hpp"
#include "support/runtime.hpp"
#include "support/store.hpp"
#include "support/wait.hpp"

namespace {

/// Runs commands of `ip`, one a line.
void ip(const char* commands) {
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the command reads it.
    std::ofstream("/tmp/ip-commands") << commands;
    test::outputOf({"ip", "-batch", "/tmp/ip-commands"});
}

/// The address, whether the stack is up, and its interfaces with a star on the primary one.
std::string describe(InStack* stack) {
    Ref<InAddress> address;
    Ref<InNwInterface> primary;
    Ref<PbVector> interfaces;
    bool up = false;
    inStackConfiguration(stack, nullptr, address.slot(), primary.slot(), interfaces.slot(), &up);

    std::string text = pb::utf8(pb::format("%o %lc", address, up ? "up" : "down"));
    for (InNwInterface* interface : pb::elements<InNwInterface>(interfaces)) {
        // The star depends on object identity: the primary interface must be the same object as
        // its element in the vector.
        text += (interface == primary ? " *" : " ") + pb::utf8(Ref(inNwInterfaceIdentifier(interface)));
    }
    return text;
}

class Stack : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ip(R"(link add ve0 type veth peer name ve1
              link add ve2 type veth peer name ve3
              link set ve0 addrgenmode none
              link set ve1 addrgenmode none
              link set ve0 up
              link set ve1 up
              addr add 10.0.0.5/24 dev ve0
              addr add 192.0.2.7/24 dev ve0
              addr add fe80::1/64 dev ve0 nodad
              addr add 10.0.0.4/24 dev ve1
              addr add 192.0.2.7/24 dev ve1
              addr add 198.51.100.1/24 dev ve2
        )");
        // Loading the module anew is quicker than waiting for its next look at the interfaces.
        pbRuntimeShutdown();
        test::startRuntime(test::defaultRuntimeFlags(), "in");
    }
};

TEST_F(Stack, ChoosesAnAddressByItsOptions) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "10.0.0.4 up *ve1"},
        {"interface ve0", "10.0.0.5 up *ve0"},
        {"addressVersion IN_ADDRESS_VERSION_6", "FE80::1 up *ve0"},
        {"flags IN_FLAG_LOOPBACK_ONLY", "127.0.0.1 up *lo"},
        {"network \"192.0.2.0/24\"", "192.0.2.7 up *ve0 ve1"},
        {"interface ve1 \n address 192.0.2.7", "192.0.2.7 up ve0 *ve1"},
        {"address 198.51.100.1", "198.51.100.1 down *ve2"},
        {"interface ve1 \n address 10.0.0.5", "null up *ve1"},
        {"interface absent0", "null down"},
    };
    for (const auto& [options, expected] : cases) {
        EXPECT_EQ(describe(test::stack(options)), expected) << options;
    }
}

TEST_F(Stack, StaysWithItsChoiceUnlessABetterKindIsAllowed) {
    struct Case {
        const char* before;
        const char* after;
        const char* expected;
    };
    const Case cases[] = {
        {"address 10.0.0.5", "", "10.0.0.5 up *ve0"},
        {"interface ve1 \n address 192.0.2.7", "", "192.0.2.7 up ve0 *ve1"},
        {"addressVersion IN_ADDRESS_VERSION_6", "", "10.0.0.4 up *ve1"},
        {"interface lo \n addressVersion IN_ADDRESS_VERSION_6", "addressVersion IN_ADDRESS_VERSION_6",
         "FE80::1 up *ve0"},
    };
    for (const auto& [before, after, expected] : cases) {
        const Ref stack = test::stack(before);
        const Ref updated = pbSignalCreate();
        const Ref signalable = pbSignalableCreateWithSignal(updated);
        // The signal must be attached before the options change, or the update could be missed. It
        // is expected even in the rows where the address stays.
        inStackUpdateAddSignalable(stack, signalable);
        inStackSetOptions(stack, Ref(inOptionsRestore(test::store(after))));
        ASSERT_TRUE(test::waitFor(updated));
        EXPECT_EQ(describe(stack), expected) << before;
    }
}

TEST_F(Stack, GathersEveryLocalAddressOnce) {
    EXPECT_EQ(pb::utf8(pb::format("%~o", in___NwUtilGatherLayer3UnicastAddressesVector())),
              "<10.0.0.4, 10.0.0.5, 127.0.0.1, 192.0.2.7, 198.51.100.1, ::1, FE80::1>");
}

TEST_F(Stack, ReportsToTheDatabaseAsAddressesComeAndGo) {
    const Ref name = pb::string("lan");
    // No device has an address in this network yet, so the object starts out down until one is
    // added below.
    const Ref object =
        csObjectTableTryCreateObject(name, pb::string("IN_STACK"), test::store("network \"203.0.113.0/24\""));
    ASSERT_TRUE(object);
    const Ref status = csObjectStatus(object);
    // The condition is checked again as the status signals updates, since the module notices a
    // change of addresses some time after the command has ended.
    const auto becomes = [&](std::string_view items) {
        return test::waitUntil(status, csStatusUpdateAddSignalable, [&] {
            return test::storePaths(Ref(csStatusItemsStore(Ref(csStatusItems(status))))) == items;
        });
    };

    EXPECT_TRUE(becomes("up=false"));
    ip("addr add 203.0.113.9/24 dev ve0");
    EXPECT_TRUE(becomes("inStackAddress=203.0.113.9 up=true"));
    ip("addr del 203.0.113.9/24 dev ve0");
    EXPECT_TRUE(becomes("up=false"));

    csObjectSetConfig(object, test::store("interface ve1"));
    EXPECT_TRUE(becomes("inStackAddress=10.0.0.4 up=true"));
    csObjectTableDelObject(name);
}

TEST_F(Stack, BlacklistsPeersForTheConfiguredTime) {
    const Ref peer = inTcpAddressCreate(test::address("192.0.2.1"), 80);
    const Ref disabled = test::loopbackStack("tcpOptions { blacklistEnabled false }");
    const Ref brief = test::loopbackStack("tcpOptions { blacklistEnabled true \n blacklistTimeout 200 }");
    // The highest 64-bit value: added to the current time it would overflow, and the peer must
    // nevertheless remain on the list.
    const Ref endless =
        test::loopbackStack("tcpOptions { blacklistEnabled true \n blacklistTimeout 9223372036854775807 }");
    // Taken before the peer is listed, so the time measured below cannot come out shorter than the
    // real one.
    const int64_t start = pbTimestamp();
    for (InStack* stack : {disabled, endless, brief}) {
        in___StackTcpBlacklist(stack, peer);
    }

    EXPECT_FALSE(in___StackTcpIsBlacklisted(disabled, peer));
    EXPECT_TRUE(
        test::waitUntil(brief, inStackUpdateAddSignalable, [&] { return !in___StackTcpIsBlacklisted(brief, peer); }));
    EXPECT_GE(pbTimestamp() - start, 200);
    // An equal address in another object must be found, while another port on the same host must
    // not.
    EXPECT_TRUE(in___StackTcpIsBlacklisted(endless, Ref(inTcpAddressCreateFrom(peer))));
    EXPECT_FALSE(in___StackTcpIsBlacklisted(endless, Ref(inTcpAddressCreate(test::address("192.0.2.1"), 81))));
}

TEST_F(Stack, TheModuleReportsTheInterfacesThatIpShows) {
    std::set<std::string> shown;
    std::istringstream lines(test::outputOf({"ip", "-brief", "link"}));
    for (std::string line; std::getline(lines, line);) {
        // A veth device is shown with its peer, as in ve1@ve0, so the name ends at the "@" or else
        // at the first blank.
        shown.insert(line.substr(0, line.find_first_of("@ ")));
    }

    std::vector<std::string> reported;
    const Ref info = csModuleInfoByModuleName(pb::string("in"));
    for (const pb::StoreEntry& entry : pb::entries(pb::readStore(info, "interfaces"))) {
        reported.push_back(pb::utf8(pb::readText(entry.store, "identifier")));
        const std::string state = test::storePaths(pb::readStore(entry.store, "state"));
        // The address must occur in the state of ve2 and in no other, which shows that each state
        // belongs to its identifier.
        EXPECT_EQ(state.find("198.51.100.1") != state.npos, reported.back() == "ve2") << state;
    }
    // The set is sorted and free of duplicates, so the module must report its interfaces by name
    // and once each.
    EXPECT_EQ(reported, std::vector(shown.begin(), shown.end()));
}

}  // namespace
