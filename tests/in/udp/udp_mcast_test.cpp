/*
 * Tests multicast receivers on one end of a pair of virtual links, named near, with datagrams
 * injected at the other end, far. Each test in the fixture calls bringUp first, joins groups
 * through tryJoin and reads what arrives. Joining needs the link to be up, and a receiver that
 * loses its link is lost for good, so a new one has to be made.
 */
#include <in/in_udp_mcast.h>

#include "in/support/stack.hpp"
#include "in/support/udp.hpp"
#include "in/support/veth.hpp"
#include "support/abort.hpp"
#include "support/wait.hpp"

namespace {

// Makes a new stack for each call, so receivers share nothing but the interface. Gives null if the
// group cannot be joined.
Ref<InUdpMcast> tryJoin(InUdpAddress* group, InFilter* filter = nullptr, int64_t flags = 0) {
    return inUdpMcastTryCreate(test::stack("interface near"), filter, group, flags, nullptr);
}

// Adds the addresses and the link state that the tests need to the virtual link pair.
class UdpMcast : public test::VethTest {
protected:
    static void bringUp() {
        test::ip("address add 10.0.0.1/24 dev near");
        test::ip("link set near up");
        // The kernel takes a moment before it carries IPv6 over a link that has come up.
        for (const std::string link : {"near", "far"}) {
            ASSERT_TRUE(test::waitUntil([&] { return !test::ip("-6 route show table local dev " + link).empty(); }));
        }
        reload();
    }
};

TEST_F(UdpMcast, TwoReceiversBothGetADatagram) {
    bringUp();
    const struct {
        const char* group;
        const char* sender;
        const char* expected;
    } cases[] = {
        {"239.1.2.3", "10.0.0.2", "10.0.0.2:7 hello"},
        {"ff05::123", "fd00::2", "[FD00::2]:7 hello"},
        {"ff02::123", "fd00::2", "[FD00::2]:7 hello"},
    };
    for (const auto& [address, sender, expected] : cases) {
        SCOPED_TRACE(address);
        const Ref group = test::udpAddress(address, 5000);
        const Ref first = tryJoin(group);
        // Joins the same group and port as the first, which works only if the sockets are allowed
        // to share the port.
        const Ref second = tryJoin(group);
        ASSERT_TRUE(first && second);
        // Injected once, so each receiver must get a copy of its own.
        test::inject("far", sender, 7, group, "hello");
        EXPECT_EQ(test::nextDatagram(first), expected);
        EXPECT_EQ(test::nextDatagram(second), expected);
    }
}

TEST_F(UdpMcast, PassesOverOtherGroupsPortZeroAndDeniedSenders) {
    bringUp();
    const Ref group = test::udpAddress("239.1.2.3", 5000);
    const Ref otherGroup = test::udpAddress("239.1.2.4", 5000);
    const Ref mcast = tryJoin(group, test::filterFor("10.0.0.2"));
    // Makes the host accept the other group as well. Without it the datagram for that group could
    // be dropped early, and the test would not show that the receiver tells groups apart.
    const Ref neighbour = tryJoin(otherGroup);
    test::inject("far", "10.0.0.2", 7, otherGroup, "elsewhere");
    test::inject("far", "10.0.0.2", 0, group, "nameless");
    test::inject("far", "10.0.0.3", 7, group, "denied");
    test::inject("far", "10.0.0.2", 7, group, "permitted");
    // Injected last, so finding it first means that the three before it were passed over.
    EXPECT_EQ(test::nextDatagram(mcast), "10.0.0.2:7 permitted");
}

TEST_F(UdpMcast, ALinkGoingDownIsALastingError) {
    bringUp();
    const Ref group = test::udpAddress("239.1.2.3", 5000);
    const Ref mcast = tryJoin(group);
    test::inject("far", "10.0.0.2", 7, group, "unread");
    // Makes sure that a datagram is waiting before the link goes down.
    ASSERT_TRUE(test::waitFor(mcast, inUdpMcastReceiveAddAlertable));
    EXPECT_FALSE(inUdpMcastError(mcast));

    test::ip("link set near down");
    ASSERT_TRUE(test::waitFor(mcast, inUdpMcastErrorAddSignalable));
    EXPECT_FALSE(tryJoin(group));

    test::ip("link set near up");
    // The link takes a moment to be usable again. Success here shows that joining works once more,
    // so the error found below belongs to the old receiver.
    ASSERT_TRUE(test::waitUntil([&] { return tryJoin(group) != nullptr; }));
    EXPECT_TRUE(inUdpMcastError(mcast));
    // After the error not even the datagram that had already arrived is given out.
    EXPECT_FALSE(Ref(inUdpMcastReceive(mcast, -1)));
}

TEST(UdpMcastDeathTest, MisuseAborts) {
    // An ordinary unicast address, which the check for a multicast group turns down.
    EXPECT_ABORT(tryJoin(test::udpAddress("10.0.0.1", 5000)), "inAddressIsMulticast( ina )");
    // A multicast receiver can do nothing but receive, so the flag that rules this out is not
    // accepted.
    EXPECT_ABORT(tryJoin(test::udpAddress("239.1.2.3", 5000), nullptr, IN_UDP_FLAG_NO_RECEIVE),
                 "!( inUdpFlagsNormalize( flags ) & IN_UDP_FLAG_NO_RECEIVE )");
}

}  // namespace
