// Who gets in, and who does not.

#include <cs/cs_object.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/object.hpp>
#include <pb/cxx/string.hpp>

#include "ins/support/link.hpp"
#include "support/store.hpp"

namespace {

using test::identityFile;
using test::Link;
using test::Role;

constexpr char chained[] = "";
constexpr char pinned[] = "certificateFlags INS_CERTIFICATE_FLAG_PINNED";

constexpr Role roles[] = {Role::server, Role::client};

/// Also checks that a refusal is complete: an error, and not a byte in either direction.
bool admits(Link link) {
    if (link.turnsActive()) {
        EXPECT_EQ(link.exchange("hello"), "hello");
        return true;
    }
    Ref bytes = pb::buffer("x");
    EXPECT_TRUE(insTlsChannelError(link.channel()));
    EXPECT_EQ(ins___TlsChannelSend(link.channel(), bytes, 0, 1, false), 0);
    EXPECT_EQ(insTlsChannelReceive(link.channel(), bytes.slot(), -1), 0);
    return false;
}

TEST(Admission, DependsOnThePeersCertificate) {
    const struct {
        const char* settings;
        std::vector<std::string> trusted;
        const char* peer;
        bool admitted;
    } cases[] = {
        {chained, {"self", "authority"}, "issued", true},
        {chained, {"authority"}, "foreign", false},
        {chained, {"authority"}, "expired", false},
        {chained, {"authority"}, "early", false},
        {chained, {"authority"}, "forged", false},
        {chained, {}, "issued", false},
        {pinned, {"twin", "self"}, "self", true},
        {pinned, {"issued"}, "issued", true},
        {pinned, {"self"}, "twin", false},
        {pinned, {"authority"}, "issued", false},
        {pinned, {"issued"}, "forged", false},
        {pinned, {"expired"}, "expired", false},
        {pinned, {"early"}, "early", false},
        {pinned, {}, "self", false},
    };
    // From row to row, the roles trade their versions.
    const char* versions[] = {"TLSv1_2", "TLSv1_3"};
    for (const auto& [settings, trusted, peer, admitted] : cases) {
        std::swap(versions[0], versions[1]);
        const Ref stack = test::tlsStack(test::x509Options(trusted), settings);
        for (const auto& [role, version] : {std::pair(Role::server, versions[0]), {Role::client, versions[1]}}) {
            EXPECT_EQ(admits(Link(role, stack, {"--identity", identityFile(peer), "--version", version})), admitted)
                << peer << " against " << testing::PrintToString(trusted) << " " << settings << ", " << version
                << (role == Role::server ? " as a client" : " as a server");
        }
    }
}

TEST(Admission, AServerNeedsAnAcceptableNameUnlessItIsPinned) {
    const struct {
        const char* settings;
        const char* peer;
        const char* host;
        bool admitted;
    } cases[] = {
        {chained, "issued", "BOX.example.", true},
        {chained, "issued", "bücher.example", true},
        {chained, "issued", "other.example", false},
        {chained, "issued", "127.0.0.2", false},
        {chained, "issued", "", false},
        {chained, "nameless", "box.example", false},
        {pinned, "issued", "other.example", true},
    };
    for (const auto& [settings, peer, host, admitted] : cases) {
        const Ref stack = test::tlsStack(test::x509Options({"authority", "issued"}), settings);
        EXPECT_EQ(admits(Link(Role::client, stack, {"--identity", identityFile(peer)}, host)), admitted)
            << peer << " as " << host << " " << settings;
    }
}

TEST(Admission, NeedsACertificateAndAModernHandshake) {
    for (const char* settings : {chained, pinned}) {
        const Ref stack = test::tlsStack(test::x509Options({"issued"}), settings);
        EXPECT_FALSE(admits(Link(Role::server, stack, {"--version", "TLSv1_2"})));
        EXPECT_FALSE(admits(Link(Role::server, stack, {"--version", "TLSv1_3"})));
        for (const Role role : roles) {
            EXPECT_FALSE(admits(Link(role, stack, {"--identity", identityFile("issued"), "--version", "TLSv1_1"})));
            EXPECT_FALSE(admits(Link(role, stack, {"--plain", "GET / HTTP/1.0\r\n\r\n"})));
        }
    }
}

TEST(Admission, SilenceTimesOutButAnEstablishedChannelDoesNot) {
    const Ref stack = test::tlsStack(test::x509Options({"authority"}), "handshakeTimeout 2000");
    Link established(Role::server, stack, {"--identity", identityFile("issued")});
    ASSERT_TRUE(established.turnsActive());

    Link silentServer(Role::client, stack, {"--plain", ""});
    EXPECT_FALSE(admits(Link(Role::server, stack, {"--plain", ""})));
    EXPECT_FALSE(admits(std::move(silentServer)));
    EXPECT_EQ(established.exchange("still here"), "still here");
}

TEST(Admission, FollowsTheX509StackOfTheConfiguredName) {
    const Ref x509Name = pb::string("identity");
    const Ref tlsName = pb::string("tls");
    const auto config = [](CryX509StackOptions* options) {
        return Ref(cryX509StackOptionsStore(options, false, true));
    };
    const Ref stack = pb::as<InsStack>(
        csObjectTableTryCreateObject(tlsName, pb::string("INS_STACK"), test::store("cryX509StackName identity")));
    const auto link = [&] { return Link(Role::server, stack, {"--identity", identityFile("issued")}); };
    EXPECT_FALSE(link().channel());

    const Ref x509Stack =
        csObjectTableTryCreateObject(x509Name, pb::string("CRY_X509_STACK"), config(test::x509Options({"authority"})));
    EXPECT_TRUE(admits(link()));

    csObjectSetConfig(x509Stack, config(test::x509Options({"self"})));
    EXPECT_FALSE(admits(link()));

    csObjectSetConfig(x509Stack,
                      config(test::x509Options(test::certificateOf("ours"), test::keyOf("self"), {"issued"})));
    EXPECT_FALSE(link().channel());

    csObjectSetConfig(x509Stack, config(test::x509Options({"authority"})));
    EXPECT_TRUE(admits(link()));
    csObjectTableDelObject(x509Name);
    EXPECT_FALSE(link().channel());
    csObjectTableDelObject(tlsName);
}

}  // namespace
