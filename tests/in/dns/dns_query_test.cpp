/*
 * Runs lookups of addresses, names and services against a name server of the fixture's own and
 * checks results, caching, sharing and blocking. The server counts the questions it gets, which
 * shows whether an answer came from it or from a cache. Pausing it before a lookup keeps that
 * lookup pending, so that a test can change the options, replace the stack or fill the workers
 * meanwhile; resuming it lets the answers through. Some tests also rewrite the system's hosts and
 * resolver files.
 */
#include <in/in_dns_query.h>

#include <in/in_dns_query_addresses.h>
#include <in/in_dns_query_domain_names.h>
#include <in/in_dns_query_srv.h>
#include <pb/cxx/format.hpp>
#include <pb/cxx/scope.hpp>
#include <pb/cxx/string.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "in/support/dnsmasq.hpp"
#include "in/support/stack.hpp"
#include "support/store.hpp"
#include "support/wait.hpp"

namespace {

// Null prints as "null", so a lookup that has not ended differs from one that found nothing, "<>".
std::string text(const Ref<PbObj>& object) {
    return pb::utf8(pb::format("%o", object));
}

class DnsQuery : public testing::Test {
protected:
    // Returns at once, so the lookup may still be pending.
    Ref<InDnsQueryAddresses> query(std::string_view name) {
        return inDnsQueryAddressesCreate(stack, pb::string(name), nullptr);
    }

    // Blocks until the lookup ends, the limit in the options passes or the signal is asserted; in
    // the last two cases the text is "<>".
    std::string addresses(std::string_view name, PbSignal* abortSignal = nullptr) {
        return text(inDnsQueryAddressesVectorForDomainName(stack, pb::string(name), abortSignal, nullptr));
    }

    std::string name(std::string_view address) {
        return text(inDnsQueryDomainNameForAddress(stack, test::address(address), nullptr, nullptr));
    }

    std::string services(std::string_view service) {
        return text(inDnsQuerySrv(stack, pb::string(service), nullptr, nullptr));
    }

    void configure(std::string_view options) { inStackSetOptions(stack, Ref(inOptionsRestore(test::store(options)))); }

    static bool awaitEnd(InDnsQueryAddresses* pending) {
        return test::waitFor(pending, inDnsQueryAddressesEndAddSignalable);
    }

    // Declared before the stack, so that the server is there first and goes last. The numbers
    // after an SRV target are port, priority and weight. The server gives twice.test another
    // address than the hosts file does in one test, and one SRV record is listed twice to be found
    // once.
    const test::Dnsmasq dns{{
        "--host-record=a.test,192.0.2.1",
        "--host-record=many.test,192.0.2.9,::1",
        "--host-record=many.test,127.0.0.3",
        "--host-record=many.test,127.0.0.2",
        "--host-record=many.test,10.0.0.1",
        "--host-record=xn--bcher-kva.test,192.0.2.2",
        "--host-record=short.lab.test,192.0.2.7",
        "--host-record=twice.test,192.0.2.8",
        "--ptr-record=3.2.0.192.in-addr.arpa,xn--r6j.test",
        "--srv-host=_sip._udp.test,many.test,5062,20,1",
        "--srv-host=_sip._udp.test,xn--bcher-kva.test,5061,10,0",
        "--srv-host=_sip._udp.test,a.test,5060,10,5",
        "--srv-host=_sip._udp.test,a.test,5060,10,5",
    }};
    Ref<InStack> stack = test::loopbackStack();
};

TEST_F(DnsQuery, FindsAddresses) {
    // The addresses come sorted, IPv4 before IPv6, and not in the order of the server's options.
    EXPECT_EQ(addresses("many.test"), "<10.0.0.1, 127.0.0.2, 127.0.0.3, 192.0.2.9, ::1>");
    EXPECT_EQ(addresses("a.test."), "<192.0.2.1>");
    EXPECT_EQ(addresses("bücher.test"), "<192.0.2.2>");
    EXPECT_EQ(dns.timesAsked("A", "xn--bcher-kva.test"), 1);
    EXPECT_EQ(addresses("missing.test"), "<>");
}

/// As for any other program, the hosts file comes first. Unlike for others, a name is never taken for one in a search
/// domain.
TEST_F(DnsQuery, FindsAddressesInTheHostsFileAndNeverInASearchDomain) {
    std::ofstream("/etc/hosts") << "127.0.0.1 localhost\n::1 localhost\n192.0.2.50 gate.lab.test gate\n"
                                   "192.0.2.51 twice.test\n";
    // A resolver that used the search line would turn short into short.lab.test, which the server
    // knows. With ndots:3, names of fewer than three dots would go through that list first.
    std::ofstream("/etc/resolv.conf")
        << "search lab.test\nnameserver 127.0.0.1\noptions ndots:3 timeout:10 attempts:1\n";
    const std::pair<const char*, const char*> cases[] = {
        {"localhost", "<127.0.0.1, ::1>"},  {"localhost.", "<127.0.0.1, ::1>"}, {"gate", "<192.0.2.50>"},
        {"Gate.Lab.Test.", "<192.0.2.50>"}, {"twice.test", "<192.0.2.51>"},     {"short", "<>"},
        {"short.lab.test", "<192.0.2.7>"},  {"a.test", "<192.0.2.1>"},
    };
    for (const auto& [name, found] : cases) {
        EXPECT_EQ(addresses(name), found) << name;
    }
    // The one question comes from the full name in the table; short must not add a second.
    EXPECT_EQ(dns.timesAsked("A", "short.lab.test"), 1);
}

/// A name without a full stop is not taken for an alias of the file that HOSTALIASES names either.
TEST_F(DnsQuery, TakesNoNameForAnAliasOfAnother) {
    std::ofstream("/etc/vornixad-test-aliases") << "short short.lab.test\n";
    ASSERT_EQ(setenv("HOSTALIASES", "/etc/vornixad-test-aliases", 1), 0);
    // The variable belongs to the whole process and would otherwise reach later tests.
    const pb::ScopeExit unset([] { unsetenv("HOSTALIASES"); });
    EXPECT_EQ(addresses("short"), "<>");
    EXPECT_EQ(dns.timesAsked("A", "short.lab.test"), 0);
}

/// A lookup reads the resolver's configuration as it stands, on every worker.
TEST_F(DnsQuery, FollowsTheResolversConfiguration) {
    // Has the workers use the first configuration before it is replaced.
    for (const char* name : {"1.test", "2.test", "3.test", "4.test", "5.test"}) {
        addresses(name);
    }
    std::ofstream("/etc/resolv.conf") << "nameserver 127.0.0.9\n";
    EXPECT_EQ(addresses("a.test"), "<>");
    std::ofstream("/etc/resolv.conf") << "nameserver 127.0.0.1\n";
    // Asks for another name, as the failure for a.test may still be cached.
    EXPECT_EQ(addresses("short.lab.test"), "<192.0.2.7>");
}

TEST_F(DnsQuery, FindsNames) {
    EXPECT_EQ(name("192.0.2.2"), "bücher.test");
    EXPECT_EQ(name("192.0.2.200"), "192.0.2.200");

    // The server answers with xn--r6j.test, whose first label decodes to the separator U+3002, so
    // the lookup ends in an error instead of giving that name.
    const Ref invalidInUnicode = inDnsQueryDomainNamesCreate(stack, test::address("192.0.2.3"), nullptr);
    EXPECT_TRUE(test::waitFor(invalidInUnicode, inDnsQueryDomainNamesErrorAddSignalable));
    EXPECT_EQ(inDnsQueryDomainNamesDomainNamesLength(invalidInUnicode), 0);
}

TEST_F(DnsQuery, FindsServicesOnceEachInTheOrderToTry) {
    // Lower priority numbers come first, and within priority 10 the weight 5 goes before 0.
    EXPECT_EQ(services("_sip._udp.test"), "<10 5 5060 a.test, 10 0 5061 bücher.test, 20 1 5062 many.test>");
    EXPECT_EQ(services("a.test"), "<>");

    // The result is cached by now, so the new query has ended as soon as it is created.
    const Ref cached = inDnsQuerySrvCreate(stack, pb::string("_sip._udp.test"), nullptr);
    ASSERT_TRUE(inDnsQuerySrvEnd(cached));
    EXPECT_EQ(text(inDnsQuerySrvDataInSrvAt(cached, 2)), "20 1 5062 many.test");
}

TEST_F(DnsQuery, NeverAsksForANameCutShortAtNul) {
    using namespace std::string_view_literals;
    // Cut at the NUL, this would be a.test, which has an address.
    EXPECT_EQ(addresses("a.test\0.evil"sv), "<>");
    EXPECT_EQ(services("_sip._udp.test\0.evil"sv), "<>");
}

TEST_F(DnsQuery, PrefersTheAddressClosestToTheStacks) {
    const std::pair<const char*, const char*> cases[] = {
        {"address 127.0.0.1", "127.0.0.2"},
        {"addressVersion IN_ADDRESS_VERSION_6", "::1"},
        {"interface absent0", "10.0.0.1"},
    };
    for (const auto& [options, best] : cases) {
        stack = test::stack(options);
        EXPECT_EQ(text(inDnsQueryAddressForDomainName(stack, pb::string("many.test"), nullptr, nullptr)), best);
        // Nothing waits here: the blocking call before has left the result in the cache.
        EXPECT_EQ(text(inDnsQueryAddressesBestAddress(query("many.test"))), best);
    }
}

TEST_F(DnsQuery, SharesOneLookupWhilePendingAndWhileCached) {
    dns.pause();
    const Ref first = query("a.test");
    const Ref second = query("a.test");
    EXPECT_FALSE(inDnsQueryAddressesEnd(second));
    EXPECT_EQ(text(inDnsQueryAddressesAddressesVector(second)), "null");

    dns.resume();
    ASSERT_TRUE(awaitEnd(first));
    // Neither of these is waited for. The second query shares the lookup that the first one waited
    // on, and the new query finds the cached result.
    for (const Ref<InDnsQueryAddresses>& sharing : {second, query("a.test")}) {
        EXPECT_TRUE(inDnsQueryAddressesEnd(sharing));
        EXPECT_FALSE(inDnsQueryAddressesError(sharing));
        EXPECT_EQ(text(inDnsQueryAddressesAddressesVector(sharing)), "<192.0.2.1>");
    }
    EXPECT_EQ(dns.timesAsked("A", "a.test"), 1);
}

TEST_F(DnsQuery, LookupsThatHangHoldUpNoneWhileAWorkerIsFree) {
    dns.pause();
    std::vector<Ref<InDnsQueryAddresses>> hanging;
    // Three lookups hang, one fewer than it takes to occupy the workers, so one worker is left for
    // the others.
    for (const char* name : {"a.test", "many.test", "missing.test"}) {
        hanging.emplace_back(query(name));
    }

    // These take a worker like any other, but fail there without asking the server.
    std::vector<Ref<InDnsQueryAddresses>> others;
    for (int number = 0; number < 20; ++number) {
        others.emplace_back(query(std::to_string(number) + '\0'));
    }
    EXPECT_TRUE(std::ranges::all_of(others, awaitEnd));
    EXPECT_TRUE(std::ranges::none_of(hanging, inDnsQueryAddressesEnd));

    dns.resume();
    EXPECT_TRUE(std::ranges::all_of(hanging, awaitEnd));
}

TEST_F(DnsQuery, AWaitingLookupIsNotMadeOnceItsStackHasGone) {
    dns.pause();
    query("1.test");
    // Else the stack might end it before a worker takes it up, and it would never be asked.
    ASSERT_TRUE(test::waitUntil([&] { return dns.questionsWaiting(); }));
    // Together with 1.test these occupy the workers, so the lookup of many.test has to wait its
    // turn.
    for (const char* name : {"2.test", "3.test", "4.test"}) {
        query(name);
    }
    const Ref givenUp = pbSignalCreate();
    const Ref signalable = pbSignalableCreateWithSignal(givenUp);
    // The test keeps no reference to this query, so it learns of the error through the signal.
    inDnsQueryAddressesErrorAddSignalable(query("many.test"), signalable);
    stack = test::loopbackStack();
    EXPECT_TRUE(test::waitFor(givenUp, 5000));

    dns.resume();
    EXPECT_EQ(addresses("a.test"), "<192.0.2.1>");
    // A lookup that a worker has begun goes on without its stack: the question for AAAA follows
    // the one for A.
    EXPECT_TRUE(test::waitUntil([&] { return dns.timesAsked("AAAA", "1.test") == 1; }));
    EXPECT_EQ(dns.timesAsked("A", "many.test"), 0);
}

TEST_F(DnsQuery, ANameLongerThanAQueryCarriesFailsBeforeItWaits) {
    dns.pause();
    std::vector<Ref<InDnsQueryAddresses>> hanging;
    // With the workers occupied a valid name stays pending, so a query that has ended at once was
    // refused before it waited.
    for (const char* name : {"1.test", "2.test", "3.test", "4.test"}) {
        hanging.emplace_back(query(name));
    }

    const std::string longest = test::domainName("longest", 253);
    const std::string kanji = "日本語漢字仮名文字列試験用例題名";  // 16 characters, 54 in the ASCII form
    std::string softHyphens;                                       // which nameprep takes out
    for (int count = 0; count < 300; ++count) {
        softHyphens += "\u00AD";
    }
    const struct {
        std::string name;
        bool waits;
    } cases[] = {
        {longest, true},
        {longest + '.', true},
        {test::domainName("longer", 254), false},
        {kanji + '.' + kanji + '.' + kanji + '.' + kanji + '.' + kanji + '.' + kanji, false},  // 329 in ASCII
        {softHyphens + "a.test", false},  // 306 characters kept while it waits, to ask for six
    };
    // The six kanji labels are 6 * 16 + 5 = 101 characters as written but 6 * 54 + 5 = 329 in
    // ASCII, so the length of that form has to count.
    for (const auto& [name, waits] : cases) {
        const Ref pending = query(name);
        EXPECT_EQ(inDnsQueryAddressesEnd(pending), !waits) << name;
        EXPECT_EQ(inDnsQueryAddressesError(pending), !waits) << name;
    }
    // The prefix adds 10 characters, which makes 254, one too many.
    EXPECT_TRUE(inDnsQuerySrvError(
        Ref(inDnsQuerySrvCreate(stack, pb::string("_sip._udp." + test::domainName("longer", 244)), nullptr))));

    dns.resume();
    // The closing dot makes a lookup of its own, hence two questions for the same name.
    EXPECT_TRUE(test::waitUntil([&] { return dns.timesAsked("A", longest) == 2; }));
}

TEST_F(DnsQuery, KeepsResultsAndErrorsEachForTheirOwnTime) {
    struct Case {
        const char* options;
        const char* kept;
        const char* expiring;
    };
    // The server's counts run on through both rounds, so each round has its own names. The huge
    // timeouts have to last, not wrap into the past when a time is added to them.
    const Case cases[] = {
        {"dnsOptions { cacheTimeout 9223372036854775807 \n negativeCacheTimeout 50 }", "a.test", "missing.test"},
        {"dnsOptions { cacheTimeout 50 \n negativeCacheTimeout 9000000000000000000 }", "lost.test", "many.test"},
    };
    for (const auto& [options, kept, expiring] : cases) {
        stack = test::loopbackStack(options);
        // The kept name is asked for in each pass too, so its single question shows that the cache
        // answered from then on.
        EXPECT_TRUE(test::waitUntil([&] {
            addresses(kept);
            addresses(expiring);
            return dns.timesAsked("A", expiring) > 1;
        }));
        EXPECT_EQ(dns.timesAsked("A", kept), 1);
    }
}

TEST_F(DnsQuery, StopsBlockingAtTheLimitOrOnAbortWhileTheLookupGoesOn) {
    dns.pause();
    configure("address 127.0.0.1 \n dnsOptions { maxBlockDuration 100 }");
    const int64_t start = pbTimestamp();
    EXPECT_EQ(addresses("a.test"), "<>");
    EXPECT_GE(pbTimestamp() - start, 100);

    // The limit is the largest 64-bit value and the server is paused, so it takes the signal to
    // end this wait.
    configure("address 127.0.0.1 \n dnsOptions { maxBlockDuration 9223372036854775807 }");
    const Ref abortSignal = pbSignalCreate();
    const Ref timer = pbTimerCreateWithSignal(abortSignal);
    pbTimerSchedule(timer, 50);
    EXPECT_EQ(addresses("a.test", abortSignal), "<>");
    EXPECT_TRUE(pbSignalAsserted(abortSignal));

    dns.resume();
    const Ref unusedSignal = pbSignalCreate();
    // The lookup that both earlier calls gave up on supplies this answer, which is why one
    // question is enough.
    EXPECT_EQ(addresses("a.test", unusedSignal), "<192.0.2.1>");
    // The call has to take back whatever it attached to the signal before it returns.
    EXPECT_FALSE(pbSignalHasSignalables(unusedSignal));
    EXPECT_EQ(dns.timesAsked("A", "a.test"), 1);
}

TEST_F(DnsQuery, DisablingOneKindEndsItsLookupsAndSparesTheOthers) {
    // Fills both caches before the pause, so that the name can still be answered while the server
    // is silent.
    addresses("a.test");
    name("192.0.2.1");
    dns.pause();
    const Ref pending = query("many.test");
    // Else disabling might end it before a worker takes it up, and it would never be asked.
    ASSERT_TRUE(test::waitUntil([&] { return dns.questionsWaiting(); }));

    configure("address 127.0.0.1 \n dnsOptions { disableQueryAddresses true }");
    ASSERT_TRUE(test::waitFor(pending, inDnsQueryAddressesErrorAddSignalable, 5000));
    EXPECT_TRUE(inDnsQueryAddressesError(query("a.test")));
    EXPECT_EQ(name("192.0.2.1"), "a.test");

    dns.resume();
    EXPECT_TRUE(test::waitUntil([&] { return dns.timesAsked("AAAA", "many.test") == 1; }));
    configure("address 127.0.0.1");
    EXPECT_TRUE(test::waitUntil([&] { return addresses("a.test") == "<192.0.2.1>"; }));
    // The late answer must not reach a query that has already ended in an error.
    EXPECT_EQ(inDnsQueryAddressesAddressesLength(pending), 0);
}

TEST_F(DnsQuery, ANewAddressEmptiesEveryCache) {
    const auto askAll = [&] {
        addresses("a.test");
        name("192.0.2.1");
        services("_sip._udp.test");
    };
    askAll();
    configure("addressVersion IN_ADDRESS_VERSION_6");
    // The stack takes its new address some time after the options are set; asking earlier could
    // still meet the old caches.
    ASSERT_TRUE(
        test::waitUntil(stack, inStackUpdateAddSignalable, [&] { return text(inStackAddress(stack)) == "::1"; }));
    askAll();

    EXPECT_EQ(dns.timesAsked("A", "a.test"), 2);
    EXPECT_EQ(dns.timesAsked("PTR", "1.2.0.192.in-addr.arpa"), 2);
    EXPECT_EQ(dns.timesAsked("SRV", "_sip._udp.test"), 2);
}

}  // namespace
