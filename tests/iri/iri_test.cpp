/*
 * Checks which hosts the IRI grammar admits and how percent escapes are decoded.
 */
#include <iri/iri.h>

#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>

namespace {

TEST(Iri, HostsFollowTheGrammar) {
    for (const char* host : {"", "192.0.2.1", "bücher.test", "a%2Fb", "[::1]", "[::ffff:1.2.3.4]", "[v1F.a:b]"}) {
        EXPECT_TRUE(iriGensValidatePart(IRI_GENS_PART_HOST, pb::string(host))) << host;
    }
    // An IPv6 address needs its brackets, and brackets need an IPv6 or versioned address inside.
    for (const char* host : {"::1", "[::1", "[]", "[1.2.3.4]", "[::1%eth0]", "[v.a]", "[v1.]", "[v1]", "a b", "a%2"}) {
        EXPECT_FALSE(iriGensValidatePart(IRI_GENS_PART_HOST, pb::string(host))) << host;
    }
}

TEST(Iri, EscapesAreUtf8AndAStrayPercentStays) {
    // Decoding runs once, so "%2525" becomes "%25"; a plus sign stays as it is.
    EXPECT_EQ(pb::utf8(Ref(iriPctDecode(pb::string("p%40ss%c3%BC+%2525%zz%4")))), "p@ssü+%25%zz%4");
    // Bytes that no character takes, even at the end, are not dropped.
    EXPECT_EQ(pb::utf8(Ref(iriPctDecode(pb::string("a%E2%82")))), "a\uFFFD");
}

}  // namespace
