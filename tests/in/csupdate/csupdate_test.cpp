/*
 * Checks the migration of stored configurations to the current layout. Each test passes a
 * configuration through migrate() and compares the outcome as store text or as a list of paths.
 * The version under modules decides which steps still run; a configuration without one goes
 * through them from the start. Entries that cannot be converted, or whose new form already exists,
 * have to come out as they were.
 */
#include <cs/cs_update.h>
#include <pb/cxx/store.hpp>

#include <gtest/gtest.h>

#include "support/store.hpp"

namespace {

Ref<PbStore> migrate(PbStore* configuration) {
    Ref update = csUpdateCreate(configuration);
    // The update is passed by its slot, so the call may replace the object; the result is
    // therefore read from it only afterwards.
    csUpdateTableUpdate(update.slot());
    return csUpdateCurrent(update);
}

TEST(Csupdate, TakesAnOldConfigurationThroughEveryStepOnce) {
    // The input mixes entries to convert with ones to drop or keep: an unreadable address, an
    // unknown state, a state that is already a group, and a filter entry whose flags are present
    // but empty.
    const Ref migrated = migrate(test::store(R"(
        modules { in { info { interfaces [
            { identifier eth0
              displayName Uplink
              state IN_SYSTEM_INTERFACE_STATE_UP
              eui48Address "00:1a:2b:3c:4d:5e"
              mtu "1500"
              linkSpeedReceive "10"
              linkSpeedTransmit "20"
              unicastAddresses [ "192.168.1.5/24"
                                 nonsense
                                 "fd00:0::1" ] }
            { identifier eth1
              state OTHER }
            { identifier eth2
              state { end true } }
        ] } } }
        objects {
            stack { sort IN_STACK
                    config { disableReverseDnsLookup true
                             address "10.1.2.3"
                             addressMatchingBits 8 } }
            ipcAccessToolInitializeInStack { sort IN_STACK
                                             config { interface lo } }
            filter { sort IN_FILTER
                     config { entries [ { host a }
                                        { flags "" } ] } }
            tls { sort IN_TLS_STACK
                  config { rsaPrivateKey { pem key }
                           flags "IN_TLS_FLAG_DONT_VALIDATE_HOSTNAME|1024|OTHER|64|IN_TLS_FLAG_DISABLE_TLS_V1" } }
        }
    )"));
    EXPECT_STORE(migrated, R"(
        modules { in {
            version "13.0"
            info { interfaces [
                { identifier eth0
                  state { displayName Uplink
                          status IN_NW_INTERFACE_STATUS_UP
                          layer2Addresses { 0 { mac "00:1a:2b:3c:4d:5e"
                                                type IN_NW_ADDRESS_TYPE_MAC } }
                          layer2Mtu "1500"
                          layer2SpeedReceive "10"
                          layer2SpeedTransmit "20"
                          layer3UnicastAddresses [ "192.168.1.5"
                                                   "FD00::1" ]
                          layer3Networks [ "192.168.1.0/24" ] } }
                { identifier eth1
                  state { } }
                { identifier eth2
                  state { end true } }
            ] }
        } }
        objects {
            stack { sort IN_STACK
                    config { dnsOptions { disableQueryDomainNames true }
                             network "10.0.0.0/8" } }
            ipcAccessToolInitializeInStack { sort IN_STACK
                                             config { flags IN_FLAG_LOOPBACK_ONLY } }
            filter { sort IN_FILTER
                     config { entries [
                         { host a
                           flags "IN_FILTER_ENTRY_FLAG_ADDRESS|IN_FILTER_ENTRY_FLAG_DNS_QUERY_ADDRESSES" }
                         { flags "" } ] } }
            tls { sort IN_TLS_STACK
                  config {
            privateKey { pem key }
            flags "IN_TLS_FLAG_DISABLE_TLS_V1|IN_TLS_FLAG_INCLUDE_INSECURE_CIPHER_SUITES"
            certificateFlags "IN_TLS_CERTIFICATE_FLAG_DONT_DEMAND_CLIENT|IN_TLS_CERTIFICATE_FLAG_DISABLE_SUBJECT_CHECKS"
            } }
        }
    )");
    // The first run has stored version 13.0, so a second one must change nothing.
    EXPECT_EQ(test::storeText(migrate(migrated)), test::storeText(migrated));
}

TEST(Csupdate, RunsOnlyTheStepsAfterTheStoredVersion) {
    const auto tlsConfigFrom = [](const std::string& version) {
        const Ref migrated = migrate(test::store("modules { in { version \"" + version + R"(" } }
            objects { tls { sort IN_TLS_STACK
                            config { rsaPrivateKey { }
                                     flags "" } } }
        )"));
        // In this form a value is written as name=value and an empty group as its name with a dot,
        // so renamed and added entries are easy to see.
        return test::storePaths(pb::readStore(pb::readStore(pb::readStore(migrated, "objects"), "tls"), "config"));
    };
    // From 8.9 the key is renamed and the certificate flags are added; from 9.0 only the latter
    // happens, and from 12.0 neither. Versions have to be compared by number: as text, 12.0 would
    // come before 8.9 and run both steps.
    EXPECT_EQ(tlsConfigFrom("8.9"), "certificateFlags= flags= privateKey.");
    EXPECT_EQ(tlsConfigFrom("9.0"), "certificateFlags= flags= rsaPrivateKey.");
    EXPECT_EQ(tlsConfigFrom("12.0"), "flags= rsaPrivateKey.");
}

TEST(Csupdate, LeavesAloneWhatItCannotReadOrWouldOverwrite) {
    // In the stack, "perhaps" is no boolean and 40 bits exceed the 32 of an IPv4 address. The
    // loopback stack names a network besides its interface. The TLS object already has privateKey
    // and certificateFlags, so moving the old entries would overwrite the new ones.
    const char* objects = R"(
        noConfig { sort IN_STACK }
        emptyConfig { sort IN_FILTER
                      config { } }
        textConfig { sort IN_FILTER
                     config text }
        stack { sort IN_STACK
                config { disableReverseDnsLookup perhaps
                         address "10.1.2.3"
                         addressMatchingBits 40 } }
        ipcAccessToolInitializeInStack { sort IN_STACK
                                         config { interface lo
                                                  network "127.0.0.0/8" } }
        tls { sort IN_TLS_STACK
              config { rsaPrivateKey { pem old }
                       privateKey { pem new }
                       flags IN_TLS_FLAG_DONT_VALIDATE_HOSTNAME
                       certificateFlags "" } }
    )";
    Ref configuration = pbStoreCreate();
    pb::put(configuration, "objects", test::store(objects));
    // Only the objects are compared, because migration also writes its version under modules.
    EXPECT_STORE(pb::readStore(migrate(configuration), "objects"), objects);
}

}  // namespace
