#include <in/in_filter.h>

#include <cs/cs_object.h>
#include <in/in_dns_query_addresses.h>
#include <in/in_tcp_channel_listener.h>
#include <pb/cxx/scope.hpp>
#include <pb/cxx/string.hpp>

#include <poll.h>

#include <string>
#include <vector>

#include "in/support/dnsmasq.hpp"
#include "in/support/stack.hpp"
#include "support/store.hpp"
#include "support/wait.hpp"

namespace {

std::string entry(const std::string& host, const std::string& flag, const std::string& more = "") {
    return "{ host \"" + host + "\" \n flags IN_FILTER_ENTRY_FLAG_" + flag + "\n" + more + " }\n";
}

bool permits(InFilter* filter, std::string_view address) {
    return inFilterCheck(filter, test::address(address));
}

bool comesToPermit(InFilter* filter, std::string_view address) {
    return test::waitUntil([&] { return permits(filter, address); });
}

bool comesToDeny(InFilter* filter, std::string_view address) {
    return test::waitUntil([&] { return !permits(filter, address); });
}

pb::Descriptor connectFrom(std::string_view source, InTcpAddress* destination) {
    pb::Descriptor client(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_storage address;
    socklen_t length;
    in___AddressConvertToSockaddr(test::address(source), &address, &length, 0);
    EXPECT_EQ(bind(client.get(), reinterpret_cast<sockaddr*>(&address), length), 0);
    in___TcpAddressConvertToSockaddr(destination, &address, &length);
    EXPECT_EQ(connect(client.get(), reinterpret_cast<sockaddr*>(&address), length), 0);
    return client;
}

class Filter : public testing::Test {
protected:
    ~Filter() override {
        csObjectTableDelObject(filterName_);
        delStack();
    }

    Ref<InFilter> addFilter(const std::string& entries, const std::string& more = "") {
        return pb::as<InFilter>(
            csObjectTableTryCreateObject(filterName_, pb::string("IN_FILTER"), config(entries, more)));
    }

    static Ref<PbStore> config(const std::string& entries, const std::string& more = "") {
        return test::store("stackName lan \n entries [ " + entries + " ]\n" + more);
    }

    Ref<InStack> addStack(const std::string& more = "") {
        return pb::as<InStack>(csObjectTableTryCreateObject(stackName_, pb::string("IN_STACK"),
                                                            test::store("address 127.0.0.1\n" + more)));
    }

    void delStack() { csObjectTableDelObject(stackName_); }

private:
    const Ref<PbString> filterName_ = pb::string("filter");
    const Ref<PbString> stackName_ = pb::string("lan");
};

TEST_F(Filter, MatchesLiteralAddresses) {
    const struct {
        const char* host;
        const char* more;
        const char* tested;
        bool permitted;
    } cases[] = {
        {"192.0.2.1", "", "192.0.2.1", true},
        {"192.0.2.1", "", "192.0.2.0", false},
        {"192.0.2.1", "", "::FFFF:192.0.2.1", false},
        {"192.0.2.1", "addressMatchingBits 25", "192.0.2.127", true},
        {"192.0.2.1", "addressMatchingBits 25", "192.0.2.128", false},
        {"192.0.2.1", "addressMatchingBits 32", "192.0.2.1", true},
        {"192.0.2.1", "addressMatchingBits 33", "192.0.2.1", false},
        {"192.0.2.1", "addressMatchingBits 0", "10.0.0.1", true},
        {"192.0.2.1", "addressMatchingBits 0", "::1", false},
        {"2001:db8::1", "addressMatchingBits 64", "2001:db8::ffff:0:0:2", true},
        {"2001:db8::1", "addressVersion IN_ADDRESS_VERSION_6", "2001:db8::1", true},
        {"2001:db8::1", "addressVersion IN_ADDRESS_VERSION_4", "2001:db8::1", false},
        {"localhost", "", "127.0.0.1", false},
    };
    for (const auto& [host, more, tested, permitted] : cases) {
        EXPECT_EQ(permits(addFilter(entry(host, "ADDRESS", more)), tested), permitted)
            << host << ' ' << more << ' ' << tested;
    }
    EXPECT_FALSE(permits(addFilter(entry("192.0.2.1", "DNS_QUERY_SRV")), "192.0.2.1"));
}

TEST_F(Filter, KeepsOneAddressWithDifferentBits) {
    const Ref filter = addFilter(entry("10.0.0.1", "ADDRESS") + entry("10.0.0.1", "ADDRESS", "addressMatchingBits 8"));
    EXPECT_TRUE(permits(filter, "10.9.9.9"));
}

TEST_F(Filter, PermitsTheAddressOfTheStackThatItFollows) {
    const Ref filter = addFilter("", "rebuildInterval 9223372036854775807");
    EXPECT_FALSE(permits(filter, "127.0.0.1"));
    addStack();
    EXPECT_TRUE(comesToPermit(filter, "127.0.0.1"));
    csObjectSetConfig(filter.obj(), config("", "stackAddressPermitted false"));
    EXPECT_TRUE(comesToDeny(filter, "127.0.0.1"));
    csObjectSetConfig(filter.obj(), config(""));
    EXPECT_TRUE(comesToPermit(filter, "127.0.0.1"));
    delStack();
    EXPECT_TRUE(comesToDeny(filter, "127.0.0.1"));
}

TEST_F(Filter, LooksUpHostsAndServices) {
    const test::Dnsmasq dns({"--host-record=a.test,192.0.2.1,2001:db8::1", "--host-record=sip.test,198.51.100.1",
                             "--srv-host=_sip._udp.b.test,sip.test,5060", "--srv-host=_none._udp.b.test",
                             "--host-record=b.test,203.0.113.1"});
    addStack();
    dns.pause();
    const Ref filter = addFilter(
        entry("10.0.0.1", "ADDRESS") + entry("missing.test", "DNS_QUERY_ADDRESSES") +
        entry("a.test", "DNS_QUERY_ADDRESSES", "addressVersion IN_ADDRESS_VERSION_4") +
        entry("b.test", "DNS_QUERY_SRV", "addressMatchingBits 24 \n dnsSrvPrefixes [ _none._udp \n _sip._udp ]"));
    EXPECT_TRUE(permits(filter, "10.0.0.1"));
    EXPECT_FALSE(permits(filter, "192.0.2.1"));

    dns.resume();
    ASSERT_TRUE(comesToPermit(filter, "192.0.2.1"));
    EXPECT_TRUE(permits(filter, "10.0.0.1"));
    EXPECT_TRUE(permits(filter, "198.51.100.77"));
    EXPECT_FALSE(permits(filter, "2001:db8::1"));
    EXPECT_FALSE(permits(filter, "203.0.113.1"));
}

TEST_F(Filter, NewOptionsAbandonAPendingRebuild) {
    const test::Dnsmasq dns({"--host-record=a.test,192.0.2.1"});
    dns.pause();
    const Ref sharedLookup = inDnsQueryAddressesCreate(addStack(), pb::string("a.test"), nullptr);
    const Ref filter = addFilter(entry("10.0.0.1", "ADDRESS") + entry("a.test", "DNS_QUERY_ADDRESSES"));
    csObjectSetConfig(filter.obj(), config(entry("10.0.0.2", "ADDRESS")));
    EXPECT_TRUE(comesToPermit(filter, "10.0.0.2"));
    EXPECT_FALSE(permits(filter, "10.0.0.1"));

    dns.resume();
    ASSERT_TRUE(test::waitFor(sharedLookup, inDnsQueryAddressesEndAddSignalable));
    EXPECT_FALSE(permits(filter, "192.0.2.1"));
}

TEST_F(Filter, LooksUpAgainAtItsInterval) {
    const test::Dnsmasq dns({"--host-record=a.test,192.0.2.1"});
    const Ref stack = addStack("dnsOptions { disableQueryAddresses true \n negativeCacheTimeout 0 }");
    const Ref filter = addFilter(entry("a.test", "DNS_QUERY_ADDRESSES"), "rebuildInterval 20");
    EXPECT_FALSE(permits(filter, "192.0.2.1"));

    // Nothing but its timer tells the filter of this.
    csObjectSetConfig(stack.obj(), test::store("address 127.0.0.1"));
    EXPECT_TRUE(comesToPermit(filter, "192.0.2.1"));
}

TEST_F(Filter, KeepsWhatItFoundByNameWhileOthersFillTheQueueOfLookups) {
    const test::Dnsmasq dns({"--host-record=a.test,192.0.2.1"});
    // Each rebuild asks again, and a lookup that fails is kept for as long as the test lasts.
    const Ref stack = addStack("dnsOptions { cacheTimeout 0 \n negativeCacheTimeout 9000000000000000000 }");
    const Ref filter = addFilter(entry("a.test", "DNS_QUERY_ADDRESSES"));
    ASSERT_TRUE(comesToPermit(filter, "192.0.2.1"));

    // What other stacks, such as those of clients' probes, have wait while every resolver worker hangs.
    const struct {
        const char* others;
        int count;
        size_t characters;
    } cases[] = {
        {"one name that fills a request", 1, 1'048'000},
        {"names of the most characters that can be asked", 2'100, 253},
    };
    for (const auto& [others, count, characters] : cases) {
        SCOPED_TRACE(others);
        dns.pause();
        Ref otherStack = test::loopbackStack();
        std::vector<Ref<InDnsQueryAddresses>> waiting;
        for (int number = 0; number < 4 + count; ++number) {
            const std::string name = test::domainName(std::to_string(number), number < 4 ? 10 : characters);
            waiting.emplace_back(inDnsQueryAddressesCreate(otherStack, pb::string(name), nullptr));
        }

        csObjectSetConfig(filter.obj(), config(entry("a.test", "DNS_QUERY_ADDRESSES")));
        // Whichever comes first, this and the filter's rebuild share the stack's lookup.
        const Ref lookup = inDnsQueryAddressesCreate(stack, pb::string("a.test"), nullptr);
        EXPECT_FALSE(inDnsQueryAddressesEnd(lookup));
        EXPECT_TRUE(permits(filter, "192.0.2.1"));

        waiting.clear();
        otherStack = nullptr;
        dns.resume();
        ASSERT_TRUE(test::waitFor(lookup, inDnsQueryAddressesEndAddSignalable));
        EXPECT_FALSE(inDnsQueryAddressesError(lookup));
        EXPECT_TRUE(comesToPermit(filter, "192.0.2.1"));
    }
}

TEST_F(Filter, DecidesWhichConnectionsAListenerProposes) {
    const test::Dnsmasq dns({"--host-record=friend.test,127.0.0.3"});
    const Ref stack = addStack();
    const Ref filter = addFilter(entry("127.0.0.2", "ADDRESS") + entry("friend.test", "DNS_QUERY_ADDRESSES"));
    ASSERT_TRUE(comesToPermit(filter, "127.0.0.3"));
    const Ref listener = inTcpChannelListenerTryCreate(stack, nullptr, nullptr, filter, -1, 0, nullptr);
    ASSERT_TRUE(listener);

    for (const std::string source : {"127.0.0.2", "127.0.0.4", "127.0.0.3"}) {
        SCOPED_TRACE(source);
        const pb::Descriptor client = connectFrom(source, Ref(inTcpChannelListenerLocalAddress(listener)));
        ASSERT_TRUE(test::waitFor(listener, inTcpChannelListenerListenAddAlertable));
        const Ref proposal = inTcpChannelListenerListen(listener);
        const bool denied = source == "127.0.0.4";
        EXPECT_EQ(proposal == nullptr, denied);

        pollfd closed = {.fd = client.get(), .events = POLLRDHUP, .revents = 0};
        EXPECT_EQ(poll(&closed, 1, denied ? test::patienceMs : 0) == 1, denied);
    }
}

}  // namespace
