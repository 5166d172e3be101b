#include <in/in_map_static_map_tcp.h>
#include <in/in_map_static_map_udp.h>

#include <pb/cxx/format.hpp>
#include <pb/cxx/string.hpp>

#include <cstring>

#include "in/support/dnsmasq.hpp"
#include "in/support/stack.hpp"
#include "support/store.hpp"
#include "support/wait.hpp"

namespace {

Ref<InMapStaticOptions> options(const std::string& text) {
    return inMapStaticOptionsRestore(test::store(text));
}

std::string mapping(int64_t firstPort, int64_t count, int64_t offset) {
    return pb::utf8(pb::format("{ portRange { firstPort %i \n count %i } \n offset %i }\n", firstPort, count, offset));
}

/// The mapped address, or else the name of the result without its prefix.
std::string outcome(int64_t result, const Ref<PbObj>& mappedAddress) {
    EXPECT_EQ(mappedAddress != nullptr, result == IN_MAP_STATIC_MAP_RESULT_MAPPED);
    if (mappedAddress) {
        return pb::utf8(Ref(pbObjToString(mappedAddress)));
    }
    return pb::utf8(Ref(inMapStaticMapResultToString(result))).substr(std::strlen("IN_MAP_STATIC_MAP_RESULT_"));
}

std::string outcome(InMapStaticMapTcp* job) {
    EXPECT_TRUE(test::waitFor(job, inMapStaticMapTcpEndAddSignalable));
    return outcome(inMapStaticMapTcpResult(job), inMapStaticMapTcpMappedLocalAddress(job));
}

class MapJob : public testing::Test {
protected:
    Ref<InMapStaticMapTcp> tcpJob(const std::string& text, std::string_view address, int64_t port) {
        inMapStaticStackSetOptions(nat, options(text));
        return inMapStaticMapTcpCreate(nat, stack, Ref(inTcpAddressCreate(test::address(address), port)), nullptr);
    }

    Ref<InMapStaticMapUdp> udpJob(const std::string& text, std::string_view address, int64_t port) {
        inMapStaticStackSetOptions(nat, options(text));
        return inMapStaticMapUdpCreate(nat, stack, Ref(inUdpAddressCreate(test::address(address), port)), nullptr);
    }

    const Ref<InStack> stack = test::loopbackStack();
    const Ref<InMapStaticStack> nat = inMapStaticStackCreate(options(""), nullptr);
};

TEST_F(MapJob, MovesPortsByTheFirstRangeThatHoldsThem) {
    const struct {
        std::string mappings;
        int64_t port;
        const char* expected;
    } cases[] = {
        {"", 5060, "192.0.2.1:5060"},
        {mapping(5060, 2, 1000), 5060, "192.0.2.1:6060"},
        {mapping(5060, 2, -1000), 5061, "192.0.2.1:4061"},
        {mapping(5060, 2, 1000), 5059, "ERROR_PORT"},
        {mapping(5060, 2, 1000), 5062, "ERROR_PORT"},
        {mapping(5060, 0, 1000), 5060, "ERROR_PORT"},
        {mapping(1, 9, 1) + mapping(5000, 99, 2) + mapping(5060, 1, 3), 5060, "192.0.2.1:5062"},
        {mapping(1, 65535, 100), 65500, "192.0.2.1:65"},
        {mapping(1, 65535, 1), 65534, "192.0.2.1:65535"},
        {mapping(1, 65535, -1), 1, "192.0.2.1:65535"},
        {mapping(1, 65535, 65535), 65535, "192.0.2.1:65535"},
        {mapping(1, 65535, -65535), 1, "192.0.2.1:1"},
    };
    for (const auto& [mappings, port, expected] : cases) {
        const std::string host = "host 192.0.2.1\n";
        const Ref tcp = tcpJob(host + "tcpPortMappings [ " + mappings + " ]", "10.0.0.1", port);
        const Ref udp = udpJob(host + "udpPortMappings [ " + mappings + " ]", "10.0.0.1", port);
        ASSERT_TRUE(inMapStaticMapTcpEnd(tcp) && inMapStaticMapUdpEnd(udp));
        EXPECT_EQ(outcome(tcp), expected) << mappings;
        EXPECT_EQ(outcome(inMapStaticMapUdpResult(udp), inMapStaticMapUdpMappedLocalAddress(udp)), expected)
            << mappings;
    }
}

TEST_F(MapJob, TakesTheHostsAddressOfTheLocalVersion) {
    const test::Dnsmasq dns({"--host-record=both.test,192.0.2.1,2001:db8::1", "--host-record=four.test,192.0.2.2"});
    const struct {
        const char* options;
        const char* local;
        const char* expected;
    } cases[] = {
        {"", "10.0.0.1", "ERROR_HOST"},
        {"host 192.0.2.1", "::1", "ERROR_IN_ADDRESS_VERSION"},
        {"host both.test", "10.0.0.1", "192.0.2.1:80"},
        {"host both.test", "::1", "[2001:DB8::1]:80"},
        {"host four.test", "::1", "ERROR_IN_ADDRESS_VERSION"},
        {"host missing.test", "10.0.0.1", "ERROR_DNS"},
    };
    for (const auto& [text, local, expected] : cases) {
        EXPECT_EQ(outcome(tcpJob(text, local, 80)), expected) << text;
    }
}

TEST_F(MapJob, KeepsTheOptionsThatItStartedWith) {
    const test::Dnsmasq dns({"--host-record=a.test,192.0.2.1"});
    dns.pause();
    const Ref job = tcpJob("host a.test \n tcpPortMappings [ " + mapping(80, 1, 8000) + " ]", "10.0.0.1", 80);
    tcpJob("host a.test", "10.0.0.1", 80);  // Abandoned while its lookup is pending.
    EXPECT_FALSE(inMapStaticMapTcpEnd(job));
    EXPECT_EQ(inMapStaticMapTcpResult(job), -1);
    dns.resume();
    EXPECT_EQ(outcome(job), "192.0.2.1:8080");
}

TEST(MapStaticOptions, KeepWhatIsValid) {
    const auto normalized = [](const std::string& text) { return Ref(inMapStaticOptionsStore(options(text))); };
    EXPECT_STORE(normalized("host \"a..b\""), "tcpPortMappings [ ] \n udpPortMappings [ ]");
    EXPECT_STORE(
        normalized("host nat.test \n tcpPortMappings [ { offset 1 } \n" + mapping(0, 1, 1) + mapping(1, 2, -65535) +
                   " ] \n udpPortMappings [ " + mapping(3, 4, 65536) + mapping(5, 6, PB_INT_MIN) + " ]"),
        "host nat.test \n tcpPortMappings [ " + mapping(1, 2, -65535) + " ] \n udpPortMappings [ " + mapping(3, 4, 0) +
            mapping(5, 6, 0) + " ]");
}

}  // namespace
