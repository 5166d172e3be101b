#include <in/in_nw_interfaces.h>

#include <in/in_nw_rtnetlink.h>
#include <in/in_nw_stack.h>
#include <pb/cxx/string.hpp>

#include <net/if.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "in/support/stack.hpp"
#include "in/support/veth.hpp"
#include "support/store.hpp"
#include "support/wait.hpp"

namespace {

using NwInterface = test::VethTest;

Ref<PbStore> stateOf(const char* name) {
    return inNwInterfaceStateStore(Ref(inNwInterfaceState(test::interface(name))));
}

TEST_F(NwInterface, ShowsWhatTheKernelKnows) {
    test::ip("link set near mtu 1400");
    for (const std::string address : {"10.1.2.3/20", "10.9.9.9/32", "fd00::5/64", "10.7.0.1/16 label near:1"}) {
        test::ip("address add " + address + " dev near");
    }
    reload();

    EXPECT_STORE(stateOf("near"), R"(
        end false
        displayName near
        status IN_NW_INTERFACE_STATUS_DOWN
        flags ""
        layer2Addresses [ { type IN_NW_ADDRESS_TYPE_MAC
                            mac "02:00:00:00:00:01" } ]
        layer2Mtu 1400
        layer2SpeedReceive 10000000000
        layer2SpeedTransmit 10000000000
        layer3UnicastAddresses [ "10.1.2.3"
                                 "10.9.9.9"
                                 "FD00::5" ]
        layer3Networks [ "10.1.0.0/20"
                         "FD00::/64" ]
    )");
    const Ref label = inNwInterfaceState(test::interface("near:1"));
    EXPECT_TRUE(inNwInterfaceStateLayer3HasUnicastAddress(label, test::address("10.7.0.1")));

    int64_t index = 0;
    EXPECT_TRUE(in___NwInterfaceTryResolveInterfaceIndex(test::interface("near"), &index));
    EXPECT_EQ(index, if_nametoindex("near"));
}

TEST_F(NwInterface, ABridgeWithoutPortsHasNoSpeed) {
    test::ip("link add empty type bridge");
    reload();
    EXPECT_FALSE(inNwInterfaceStateLayer2HasSpeedReceive(Ref(inNwInterfaceState(test::interface("empty")))));
    test::ip("link del empty");
}

TEST_F(NwInterface, DeletesAnAddressThatItHasOnlyJustAdded) {
    const Ref interface = test::interface("near");
    for (const auto& [text, prefixLength] : {std::pair("10.0.0.1", 24), {"fd00::1", 64}, {"fd00::1", -1}}) {
        const Ref address = test::address(text);
        EXPECT_TRUE(in___NwInterfaceTrySetLayer3UnicastAddress(interface, address,
                                                               Ref(inNetworkCreate(address, prefixLength))));
        EXPECT_TRUE(in___NwInterfaceTryDelLayer3UnicastAddress(interface, address));
        EXPECT_EQ(near(), "down");
        EXPECT_TRUE(in___NwInterfaceTryDelLayer3UnicastAddress(interface, address));
    }
}

TEST_F(NwInterface, RtnetlinkGivesTheKernelsAnswer) {
    const auto modify = [](int64_t change, int64_t prefixLength) {
        return in___NwRtnetlinkModifyAddress(change, if_nametoindex("near"), test::address("10.0.0.1"), prefixLength,
                                             nullptr, nullptr);
    };
    EXPECT_EQ(modify(IN___NW_RTNETLINK_ADD, 24), 0);
    EXPECT_EQ(modify(IN___NW_RTNETLINK_ADD, 24), EEXIST);
    EXPECT_EQ(modify(IN___NW_RTNETLINK_REPLACE, 24), 0);
    EXPECT_EQ(modify(IN___NW_RTNETLINK_DELETE, 16), EADDRNOTAVAIL);
    EXPECT_EQ(near(), "down 10.0.0.1/24");
}

TEST_F(NwInterface, TheTableFollowsARenamedLinkAndItsOldHandleEnds) {
    const Ref old = test::interface("near");
    const Ref tableUpdated = pbSignalCreate();
    const Ref signalable = pbSignalableCreateWithSignal(tableUpdated);
    inNwInterfacesUpdateAddSignalable(signalable);
    test::ip("link set near name renamed");

    ASSERT_TRUE(test::waitFor(tableUpdated));
    ASSERT_TRUE(test::waitUntil([] { return test::interface("renamed") && !test::interface("near"); }));
    EXPECT_TRUE(inNwInterfaceStateEnd(Ref(inNwInterfaceState(old))));

    test::ip("link set renamed name near");
    int64_t index = 0;
    EXPECT_FALSE(in___NwInterfaceTryResolveInterfaceIndex(old, &index));
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(in___NwInterfaceTrySetStatus(old, IN_NW_INTERFACE_STATUS_UP));
    EXPECT_FALSE(in___NwInterfaceTrySetLayer3UnicastAddress(old, test::address("10.0.0.1"), nullptr));
    EXPECT_EQ(near(), "down");
}

TEST(NwInterfaces, AShortageOfDescriptorsTakesNoInterfaceAndNoAddressAway) {
    const Ref stack = test::loopbackStack();
    const Ref loopback = test::interface("lo");
    rlimit limit;
    getrlimit(RLIMIT_NOFILE, &limit);
    const int lowestFree = dup(0);
    close(lowestFree);
    const rlimit reached = {static_cast<rlim_t>(lowestFree), limit.rlim_max};
    setrlimit(RLIMIT_NOFILE, &reached);
    // Longer than the table and each interface wait before they look again.
    const bool lost = test::waitUntil(
        stack, inStackUpdateAddSignalable, [&] { return !Ref(inStackAddress(stack)); }, 6000);
    const bool ended = inNwInterfaceStateEnd(Ref(inNwInterfaceState(loopback)));
    setrlimit(RLIMIT_NOFILE, &limit);

    EXPECT_FALSE(lost);
    EXPECT_FALSE(ended);
}

/// Links that appear while the process has a single descriptor free: at most one of their handles can have its socket
/// then, and each must get it once descriptors are to be had again.
TEST(NwInterfaces, ALinkFirstSeenDuringAShortageOfDescriptorsRecoversAfterIt) {
    constexpr std::array names = {"short0", "short1", "short2", "short3"};
    rlimit limit;
    getrlimit(RLIMIT_NOFILE, &limit);
    const int lowestFree = dup(0);
    close(lowestFree);
    const rlimit reached = {static_cast<rlim_t>(lowestFree) + 1, limit.rlim_max};
    setrlimit(RLIMIT_NOFILE, &reached);
    // Not test::ip, whose pipe would need descriptors of this process.
    const int added = std::system(
        "ip link add short0 type veth peer name short1 && "
        "ip link add short2 type veth peer name short3");
    const bool listed = test::waitUntil(
        [&] { return std::ranges::all_of(names, [](const char* name) { return test::interface(name) != nullptr; }); });
    setrlimit(RLIMIT_NOFILE, &limit);
    ASSERT_EQ(added, 0);
    ASSERT_TRUE(listed);

    const Ref options = inNwOptionsRestore(test::store(R"(
        interfaceIdentifier short3
        status true
        layer3UnicastAddress "10.0.0.1"
        layer3Network "10.0.0.0/24"
    )"));
    const Ref stack = inNwStackCreate(options, nullptr);
    for (const char* name : names) {
        const Ref interface = test::interface(name);
        EXPECT_TRUE(test::waitUntil(interface, inNwInterfaceUpdateAddSignalable, [&] {
            const Ref state = inNwInterfaceState(interface);
            return inNwInterfaceStateHasStatus(state) && inNwInterfaceStateLayer2HasMtu(state);
        })) << name;
    }
    EXPECT_TRUE(test::waitUntil([] { return !test::ip("link show dev short3 up").empty(); }));
    test::ip("link del short0");
    test::ip("link del short2");
}

}  // namespace
