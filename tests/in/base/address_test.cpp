/*
 * Checks the reading, writing and classifying of IP addresses, networks and UDP endpoints. The
 * helpers turn literals into objects and objects back into text, so most expectations compare
 * plain strings, with "null" for a failed parse. The system's own inet_pton serves as a second
 * reader of the written IPv6 text. The endpoint test goes through socket addresses in both
 * directions and also watches the identity of the resulting object.
 */
#include <in/in_network.h>
#include <in/in_udp_address.h>
#include <pb/cxx/string.hpp>

#include <arpa/inet.h>
#include <gtest/gtest.h>

namespace {

Ref<InAddress> address(const char* text) {
    return inAddressTryCreateFromCstr(text, -1);
}

Ref<InNetwork> network(const char* text) {
    return inNetworkTryCreateFromString(pb::string(text));
}

// Writing a null reference as "null" makes a refused text show up as an ordinary mismatch in the
// expectations.
template <class T>
std::string textOf(const Ref<T>& object) {
    return object ? pb::utf8(Ref(pbObjToString(object.obj()))) : "null";
}

TEST(Address, TextsAreReadAndWrittenInTheSystemsOwnForm) {
    // Leading zeros do not make a number octal: 010 is read as 10. A single zero group is
    // shortened too, and of two equally long runs the first one is, as in 1::2:0:0:3:0.
    const std::pair<const char*, const char*> cases[] = {
        {" 01.02.03.010 ", "1.2.3.10"},
        {"::", "::"},
        {" 2001:db8::1 ", "2001:DB8::1"},
        {"::ffff:1.2.3.4", "::FFFF:102:304"},
        {"1:2:3:4:5:6:1.2.3.4", "1:2:3:4:5:6:102:304"},
        {"0:2:3:4:5:6:7:8", "::2:3:4:5:6:7:8"},
        {"1:2:3:4:5:6:7::", "1:2:3:4:5:6:7::"},
        {"1:0:0:2:0:0:3:0", "1::2:0:0:3:0"},
    };
    for (const auto& [text, written] : cases) {
        EXPECT_EQ(textOf(address(text)), written);
    }
    // A "::" must stand for at least one group, so it is refused beside eight written ones. A
    // dotted tail counts as two groups, which makes nine of a:b:c:d:e:f:0:1.2.3.4.
    for (const char* text :
         {"", "1.2.3", "1.2.3.4.5", "256.1.1.1", "1..3.4", "0x1.2.3.4", "1::2:3:4:5:6:7:8", "1:2:3:4:5:6:7:8:9",
          "a:b:c:d:e:f:0:1.2.3.4", ":1:2:3:4:5:6:7", "1:2:3:4:5:6:7:", ":::", "1::2::3", "12345::", "[::1]"}) {
        EXPECT_FALSE(address(text)) << text;
    }
    EXPECT_EQ(pb::utf8(Ref(inAddressToStringExpand(address("2001:db8::1")))),
              "2001:0DB8:0000:0000:0000:0000:0000:0001");
    EXPECT_EQ(textOf(Ref(inAddressTryCreateFromHost(pb::string("[fe80::1]")))), "FE80::1");
    EXPECT_FALSE(Ref(inAddressTryCreateFromHost(pb::string("fe80::1"))));
}

TEST(Address, EveryPatternOfZeroGroupsIsReadBackByUsAndByTheSystem) {
    for (int pattern = 0; pattern < 256; ++pattern) {
        uint8_t bytes[16] = {};
        for (int group = 0; group < 8; ++group) {
            // Bit n of the pattern fills the high byte of group n, so pattern 5 sets groups 0 and
            // 2 to A00. The zeros at the end of such a group must survive, unlike leading ones.
            bytes[2 * group] = (pattern >> group & 1) * 0xA;
        }
        const Ref original = inAddressCreateV6(bytes);
        const std::string text = textOf(original);
        uint8_t parsed[16];
        ASSERT_EQ(inet_pton(AF_INET6, text.c_str(), parsed), 1) << text;
        EXPECT_TRUE(inAddressEquals(original, Ref(inAddressCreateV6(parsed))) &&
                    inAddressEquals(original, address(text.c_str())))
            << text;
    }
}

TEST(Address, ClassesEndWhereTheirBlocksDo) {
    const struct {
        bool (*is)(InAddress*);
        const char *inside, *outside;
    } cases[] = {
        {inAddressIsLoopback, "127.255.0.1", "7F00::"},
        {inAddressIsLoopback, "::1", "::2"},
        {inAddressIsPrivate, "172.31.255.255", "172.32.0.0"},
        {inAddressIsPrivate, "FDFF::", "FE00::"},
        {inAddressIsMulticast, "239.0.0.1", "240.0.0.1"},
        {inAddressIsLinkLocalUnicast, "FEBF::1", "FEC0::1"},
        {inAddressIsDocumentation, "2001:DB8:1::", "2001:DB9::"},
        {inAddressIsGlobalUnicast, "255.255.255.255", "169.254.0.1"},
        {inAddressIsUnicast, "::1", "::"},
    };
    for (const auto& [is, inside, outside] : cases) {
        EXPECT_TRUE(is(address(inside))) << inside;
        EXPECT_FALSE(is(address(outside))) << outside;
    }
}

TEST(Network, ClearsHostBitsAndContainsByPrefix) {
    // A prefix of 11 covers the first byte and three bits of the second, which leaves 224 of 255.
    EXPECT_EQ(textOf(network("10.255.2.3/11")), "10.224.0.0/11");
    // A prefix of -1 stands for the full length, which the text then omits; -2 is refused below.
    EXPECT_EQ(textOf(network("10.1.2.3/-1")), "10.1.2.3");
    for (const char* text : {"10.0.0.0/33", "10.0.0.0/8/1", "10.0.0.0/", "10.0.0.0/-2", "::/129", "/8"}) {
        EXPECT_FALSE(network(text)) << text;
    }
    // Without a prefix a network is a single address, equal to its /32. A prefix of 0 contains
    // even addresses of the other version, but a prefix of 1 does not.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"10.0.0.0/8", "10.255.0.1", true}, {"10.0.0.0/8", "11.0.0.1", false}, {"10.0.0.0/16", "10.0.0.0/8", false},
        {"10.0.0.1", "10.0.0.1/32", true},  {"10.0.0.0", "10.0.0.1", false},   {"0.0.0.0/0", "::1", true},
        {"0.0.0.0/1", "::1", false},
    };
    for (const auto& [outer, inner, contained] : cases) {
        EXPECT_EQ(inNetworkContainsNetwork(network(outer), network(inner)), contained) << outer << " " << inner;
    }
}

TEST(Endpoint, SocketAddressesReuseTheObjectAndRefusePortZero) {
    sockaddr_storage storage;
    socklen_t length;
    Ref<InUdpAddress> endpoint;
    const auto convert = [&](const char* text, int64_t port) {
        in___AddressConvertToSockaddrWithScopeId(address(text), &storage, &length, port, 3);
        return in___UdpAddressTryConvertFromSockaddr(endpoint.slot(), reinterpret_cast<sockaddr*>(&storage), length);
    };
    ASSERT_TRUE(convert("fe80::1", 5060));
    EXPECT_EQ(reinterpret_cast<sockaddr_in6&>(storage).sin6_scope_id, 3u);
    const Ref first = endpoint;
    // Converting the same address again must leave the very same object in the slot. The next
    // conversion puts another one there, and first must keep its old text.
    EXPECT_TRUE(convert("fe80::1", 5060) && endpoint == first);
    EXPECT_TRUE(convert("192.0.2.1", 80));
    EXPECT_EQ(textOf(first), "[FE80::1]:5060");
    EXPECT_EQ(textOf(Ref(inUdpAddressTryRestore(Ref(inUdpAddressStore(endpoint))))), "192.0.2.1:80");
    // Both operands must be false: the conversion fails, and it also empties the slot that held
    // the previous endpoint.
    EXPECT_FALSE(convert("192.0.2.1", 0) || endpoint);
}

}  // namespace
