#include <in/in_tcp_address_pair.h>

#include <in/in_tcp_flags.h>
#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>

#include "in/support/tcp.hpp"
#include "support/store.hpp"

namespace {

TEST(TcpAddressPair, IsStoredAsItsTwoHalves) {
    const Ref pair = inTcpAddressPairCreate(test::tcpAddress("192.0.2.1", 5060), test::tcpAddress("2001:db8::1", 80));
    EXPECT_EQ(pb::utf8(Ref(inTcpAddressPairToString(pair))), "192.0.2.1:5060 -> [2001:DB8::1]:80");
    const Ref store = inTcpAddressPairStore(pair);
    EXPECT_STORE(store, R"(
        localAddress { address 192.0.2.1
                       port 5060 }
        remoteAddress { address "2001:DB8::1"
                        port 80 })");
    EXPECT_TRUE(inTcpAddressPairEquals(pair, Ref(inTcpAddressPairTryRestore(store))));

    for (const char* text : {"localAddress { address 192.0.2.1 \n port 5060 }",
                             "localAddress { address 192.0.2.1 \n port 5060 } \n remoteAddress { address \"::1\" }"}) {
        EXPECT_FALSE(Ref(inTcpAddressPairTryRestore(test::store(text)))) << text;
    }
}

TEST(TcpFlags, KeepOnlyTheThreeThatExist) {
    EXPECT_EQ(inTcpFlagsNormalize(0xFF), 7);
    EXPECT_EQ(pb::utf8(Ref(inTcpFlagsToString(0xFF))),
              "IN_TCP_FLAG_NO_DELAY|IN_TCP_FLAG_KEEP_ALIVE|IN_TCP_FLAG_SUPPRESS_TRACE");
    EXPECT_EQ(inTcpFlagsFromString(pb::string("IN_TCP_FLAG_SUPPRESS_TRACE|0x18")), IN_TCP_FLAG_SUPPRESS_TRACE);
}

}  // namespace
