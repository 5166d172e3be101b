/*
 * Checks how stack options are read from a store and written back. Most tests restore a text and
 * store the result again, so that what was dropped, kept or filled in shows in the output. Setters
 * are tested apart, since they abort on values that a store may contain without harm.
 */
#include <in/in_options.h>

#include <gtest/gtest.h>

#include "support/abort.hpp"
#include "support/store.hpp"

namespace {

Ref<PbStore> normalized(const char* text, bool full = false) {
    return inOptionsStore(Ref(inOptionsRestore(test::store(text))), full);
}

TEST(Options, AFullStoreShowsTheDefaults) {
    EXPECT_STORE(normalized(""), "flags \"\"");
    EXPECT_STORE(normalized("", true), R"(
        flags ""
        dnsOptions {
            maxBlockDuration 60000
            disableQueryAddresses false
            disableQueryDomainNames false
            disableQuerySrv false
            cacheTimeout 60000
            negativeCacheTimeout 3000
            tweakWindowsBypassCache false
        }
        tcpOptions {
            blacklistEnabled false
            blacklistTimeout 120000
            blacklistGranularity 15000
            keepAliveEnabled false
            keepAliveTime 30000
        }
        udpOptions { })");
}

TEST(Options, WhatWasSetIsKeptEvenAtItsDefault) {
    // The cache timeout and the keep-alive flag equal their defaults and are still written, as
    // they were set. The port range may run past the last port: 65535 with a count of 10 is kept.
    constexpr char text[] = R"(
        flags IN_FLAG_LOOPBACK_ONLY
        interface eth0
        network "10.0.0.0/8"
        addressVersion IN_ADDRESS_VERSION_4
        address "10.0.0.1"
        dnsOptions { cacheTimeout 60000 }
        tcpOptions { keepAliveEnabled false }
        udpOptions { portRange { firstPort 65535
                                 count 10 } })";
    EXPECT_STORE(normalized(text), text);
    // An empty group that is present differs from an absent one.
    EXPECT_FALSE(inOptionsEquals(Ref(inOptionsCreate()), Ref(inOptionsRestore(test::store("dnsOptions { }")))));
}

TEST(Options, InvalidValuesArePassedOverInAStoreAndAbortInASetter) {
    // A bad value costs its own entry, but the group around it stays, if empty. The port range
    // goes as a whole, although its first port is valid, and udpOptions vanishes because 5 is no
    // group.
    EXPECT_STORE(normalized(R"(
        flags UNKNOWN
        network "10.0.0.0/33"
        addressVersion 2
        address "[::1]"
        dnsOptions { cacheTimeout -5 }
        tcpOptions { blacklistTimeout 0
                     portRange { firstPort 1
                                 count 70000 } }
        udpOptions 5)"),
                 "flags \"\" \n dnsOptions { } \n tcpOptions { }");
    Ref tcpOptions = inTcpOptionsCreate();
    EXPECT_ABORT(inTcpOptionsSetBlacklistTimeout(tcpOptions.slot(), 0), "timeout > 0");
    Ref udpOptions = inUdpOptionsCreate();
    EXPECT_ABORT(inUdpOptionsSetPortRange(udpOptions.slot(), nullptr), "range");
}

}  // namespace
