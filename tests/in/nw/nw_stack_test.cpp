#include <in/in_nw_stack.h>

#include <cs/cs_object.h>
#include <pb/cxx/string.hpp>

#include <linux/if_ether.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netpacket/packet.h>
#include <poll.h>

#include "in/support/stack.hpp"
#include "in/support/veth.hpp"
#include "support/descriptors.hpp"
#include "support/store.hpp"
#include "support/wait.hpp"

namespace {

using NwStack = test::VethTest;
using Bytes = std::vector<uint8_t>;

/// The configuration of a stack that sets "near" up.
std::string config(const std::string& address, const std::string& network) {
    return "interfaceIdentifier near\nstatus true\nlayer3UnicastAddress \"" + address + "\"\nlayer3Network \"" +
           network + "\"\n";
}

Ref<InNwOptions> options(const std::string& text) {
    return inNwOptionsRestore(test::store(text));
}

Ref<PbObj> createObject(const char* name, const char* sort, const std::string& text) {
    return csObjectTableTryCreateObject(pb::string(name), pb::string(sort), test::store(text));
}

/// Receives the ARP frames that arrive at "far".
class ArpListener {
public:
    ArpListener() {
        const sockaddr_ll far = {.sll_family = AF_PACKET,
                                 .sll_protocol = htons(ETH_P_ARP),
                                 .sll_ifindex = static_cast<int>(if_nametoindex("far"))};
        EXPECT_EQ(bind(socket_.get(), reinterpret_cast<const sockaddr*>(&far), sizeof far), 0);
    }

    Bytes next() {
        pollfd readable = {.fd = socket_.get(), .events = POLLIN};
        Bytes frame(ETH_FRAME_LEN);
        frame.resize(poll(&readable, 1, test::patienceMs) == 1 ? read(socket_.get(), frame.data(), frame.size()) : 0);
        return frame;
    }

private:
    const pb::Descriptor socket_{socket(AF_PACKET, SOCK_RAW | SOCK_CLOEXEC, 0)};
};

/// The announcement of 10.0.0.<host> by "near".
Bytes announcement(uint8_t host) {
    // clang-format off
    return {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  2, 0, 0, 0, 0, 1,  0x08, 0x06,
            0, 1,  0x08, 0x00,  6,  4,  0, 1,
            2, 0, 0, 0, 0, 1,  10, 0, 0, host,
            0, 0, 0, 0, 0, 0,  10, 0, 0, host};
    // clang-format on
}

TEST_F(NwStack, StacksOfTheDatabaseFollowTheirCondition) {
    ArpListener arp;
    const Ref condition = createObject("active", "CS_CONDITION", "value false");
    createObject("v4", "IN_NW_STACK", config("10.0.0.1", "10.0.0.0/24") + "csConditionName active");
    createObject("v6", "IN_NW_STACK", config("fd00::1", "fd00::/64") + "csConditionName active");
    EXPECT_EQ(near(), "down");

    csConditionSetValue(csConditionFrom(condition), true);
    EXPECT_TRUE(nearBecomes("up 10.0.0.1/24 fd00::1/64"));
    for (int count = 0; count < 3; ++count) {
        EXPECT_EQ(arp.next(), announcement(1));
    }

    csConditionSetValue(csConditionFrom(condition), false);
    EXPECT_TRUE(nearBecomes("down"));
    for (const char* name : {"v4", "v6", "active"}) {
        csObjectTableDelObject(pb::string(name));
    }
}

TEST_F(NwStack, OtherOptionsReplaceTheAddressAndReleaseTakesItBack) {
    Ref stack = inNwStackCreate(options(config("10.0.0.1", "10.0.0.0/24")), nullptr);
    EXPECT_EQ(near(), "up 10.0.0.1/24");
    EXPECT_EQ(Ref(inNwStackStateInterface(Ref(inNwStackState(stack)))).get(), test::interface("near").get());

    ArpListener arp;
    inNwStackSetOptions(stack, options(config("10.0.0.2", "10.0.0.0/8")));
    EXPECT_EQ(arp.next(), announcement(2));
    EXPECT_TRUE(nearBecomes("up 10.0.0.2/8"));

    stack = nullptr;
    EXPECT_TRUE(nearBecomes("down"));
}

TEST_F(NwStack, WaitsForItsInterfaceAndPutsBackALostAddress) {
    test::ip("link set near name away");
    reload();
    const Ref stack = inNwStackCreate(options(config("10.0.0.1", "10.0.0.0/24")), nullptr);
    EXPECT_FALSE(inNwStackStateHasInterface(Ref(inNwStackState(stack))));

    test::ip("link set away name near");
    ASSERT_TRUE(test::waitUntil(stack, inNwStackUpdateAddSignalable,
                                [&] { return inNwStackStateHasInterface(Ref(inNwStackState(stack))); }));
    EXPECT_EQ(near(), "up 10.0.0.1/24");

    const Ref interface = test::interface("near");
    ASSERT_TRUE(test::waitUntil(interface, inNwInterfaceUpdateAddSignalable, [&] {
        return inNwInterfaceStateLayer3HasUnicastAddress(Ref(inNwInterfaceState(interface)), test::address("10.0.0.1"));
    }));
    test::ip("address flush dev near");
    EXPECT_TRUE(nearBecomes("up 10.0.0.1/24"));
}

TEST_F(NwStack, RetriesWhatTheKernelRefuses) {
    // Linux has no IPv6 on a link whose MTU is below 1280.
    test::ip("link set near mtu 1000");
    const Ref stack = inNwStackCreate(options(config("fd00::1", "fd00::/64")), nullptr);
    EXPECT_EQ(near(), "up");

    test::ip("link set near mtu 1500");
    EXPECT_TRUE(nearBecomes("up fd00::1/64"));
}

TEST_F(NwStack, AnAddressOutsideItsNetworkFailsAtGrowingIntervals) {
    const Ref thirdFailure = pbSignalCreate();
    const auto record = [](PbObj* signal, PbString*, bool notable, PbString* text) {
        if (notable && pb::chars(text).ends_with(U"starting timer (400 ms)")) {
            pbSignalAssert(pbSignalFrom(signal));
        }
    };
    const Ref recorder = trRecorderCreate(record, thirdFailure.obj());

    const Ref stack = inNwStackCreate(options(config("10.0.0.1", "192.168.0.0/24")), nullptr);
    EXPECT_TRUE(test::waitFor(thirdFailure));
    EXPECT_EQ(near(), "up");
}

/// Deleting an address takes descriptors, and setting a link down does not. What a stack could not take back while
/// there were none, it takes back once there are.
TEST_F(NwStack, TakesBackAfterAShortageOfDescriptorsWhatItCouldNotDuringIt) {
    const struct {
        const char* name;
        void (*change)(Ref<InNwStack>& stack);
        std::string afterwards;
    } cases[] = {
        {"released", [](Ref<InNwStack>& stack) { stack = nullptr; }, "down"},
        {"reconfigured",
         [](Ref<InNwStack>& stack) { inNwStackSetOptions(stack, options(config("10.0.0.2", "10.0.0.0/24"))); },
         "up 10.0.0.2/24"},
    };
    const auto record = [](PbObj* signal, PbString*, bool, PbString* text) {
        if (pb::chars(text) == U"[in___NwStackImpRevert()] in___NwInterfaceTryDelLayer3UnicastAddress(): false") {
            pbSignalAssert(pbSignalFrom(signal));
        }
    };
    for (const auto& [name, change, afterwards] : cases) {
        SCOPED_TRACE(name);
        Ref stack = inNwStackCreate(options(config("10.0.0.1", "10.0.0.0/24")), nullptr);
        ASSERT_EQ(near(), "up 10.0.0.1/24");
        const Ref refused = pbSignalCreate();
        const Ref recorder = trRecorderCreate(record, refused.obj());
        bool tried = false;
        {
            const test::DescriptorShortage shortage;
            change(stack);
            tried = test::waitFor(refused);
        }
        ASSERT_TRUE(tried);
        EXPECT_TRUE(nearBecomes(afterwards));
        stack = nullptr;
        EXPECT_TRUE(nearBecomes("down"));
    }
}

TEST(NwOptions, RestoringDropsWhatIsNotValid) {
    const Ref restored = options(R"(
        interfaceIdentifier eth0
        csConditionName ""
        status perhaps
        layer3UnicastAddress "224.0.0.1"
        layer3Network "10.1.2.3/8"
    )");
    EXPECT_STORE(Ref(inNwOptionsStore(restored)),
                 "interfaceIdentifier eth0\nstatus false\nlayer3Network \"10.0.0.0/8\"");
}

}  // namespace
