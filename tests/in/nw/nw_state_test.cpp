#include <in/in_nw_interface_state.h>

#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>

#include "support/store.hpp"

namespace {

TEST(NwMacAddress, ReadsSixNumbersWithOneKindOfSeparator) {
    const std::pair<const char*, const char*> cases[] = {
        {"00:1a:2B:3c:4D:5e", "00:1A:2B:3C:4D:5E"},
        {"00-1A-2B-3C-4D-5E", "00:1A:2B:3C:4D:5E"},
        {"0:1:2:3: 4:00ff", "00:01:02:03:04:FF"},
        {"0:1:2:3:4", "refused"},
        {"0:1:2:3:4:5:6", "refused"},
        {"0:1:2-3-4-5", "refused"},
        {"0:1:2:3:4:100", "refused"},
        {"0:1:2:3:4:-1", "refused"},
        {"0:1::3:4:5", "refused"},
    };
    for (const auto& [text, expected] : cases) {
        const Ref mac = inNwMacAddressTryCreateFromString(pb::string(text));
        EXPECT_EQ(mac ? pb::utf8(Ref(inNwMacAddressToString(mac))) : "refused", expected) << text;
    }
}

TEST(NwInterfaceState, StoresOnlyWhatIsKnown) {
    const Ref state = inNwInterfaceStateCreate();
    EXPECT_STORE(Ref(inNwInterfaceStateStore(state)), R"(
        end false
        flags ""
        layer2Addresses [ ]
        layer3UnicastAddresses [ ]
        layer3Networks [ ]
    )");
}

TEST(NwInterfaceState, RestoresValidValuesAndSortsThem) {
    const Ref state = inNwInterfaceStateRestore(test::store(R"(
        end true
        displayName eth0
        status "1"
        flags "IN_NW_INTERFACE_FLAG_HIDE|OTHER"
        layer2Addresses [
            { type IN_NW_ADDRESS_TYPE_MAC
              mac "0:0:0:0:1:0" }
            { type IN_NW_ADDRESS_TYPE_MAC
              mac "0:0:0:0:0:ff" }
            { type IN_NW_ADDRESS_TYPE_MAC }
            { mac "1:2:3:4:5:6" }
        ]
        layer2Mtu -5
        layer2SpeedReceive 100
        layer2SpeedTransmit 200
        layer3UnicastAddresses [ "fd00::1"
                                 "224.0.0.1"
                                 "10.0.0.1"
                                 "10.0.0.1" ]
        layer3Networks [ "10.0.0.1/40"
                         "10.0.0.1/8" ]
    )"));
    EXPECT_STORE(Ref(inNwInterfaceStateStore(state)), R"(
        end true
        displayName eth0
        status IN_NW_INTERFACE_STATUS_UP
        flags IN_NW_INTERFACE_FLAG_HIDE
        layer2Addresses [
            { type IN_NW_ADDRESS_TYPE_MAC
              mac "00:00:00:00:00:FF" }
            { type IN_NW_ADDRESS_TYPE_MAC
              mac "00:00:00:00:01:00" }
        ]
        layer2SpeedReceive 100
        layer2SpeedTransmit 200
        layer3UnicastAddresses [ "10.0.0.1"
                                 "FD00::1" ]
        layer3Networks [ "10.0.0.0/8" ]
    )");
}

TEST(NwInterfaceState, ChangingASetLeavesOtherHoldersAlone) {
    const Ref address = inAddressTryCreateFromCstr("10.0.0.1", -1);
    const Ref original = inNwInterfaceStateCreate();
    Ref changed = original;

    inNwInterfaceStateLayer3SetUnicastAddress(changed.slot(), address);
    EXPECT_TRUE(inNwInterfaceStateLayer3HasUnicastAddress(changed, address));
    EXPECT_FALSE(inNwInterfaceStateLayer3HasUnicastAddress(original, address));
    EXPECT_FALSE(inNwInterfaceStateEquals(changed, original));

    inNwInterfaceStateLayer3DelUnicastAddress(changed.slot(), address);
    EXPECT_TRUE(inNwInterfaceStateEquals(changed, original));
}

}  // namespace
