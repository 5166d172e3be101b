// Who gets in, and who does not.

#include <cs/cs_object.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/object.hpp>
#include <pb/cxx/string.hpp>

#include <arpa/inet.h>
#include <sys/resource.h>

#include <future>
#include <string>
#include <vector>

#include "in/support/stack.hpp"
#include "ins/support/link.hpp"
#include "support/store.hpp"
#include "support/wait.hpp"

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

/// Connections to one listener, each served as soon as it comes.
class Crowd {
public:
    explicit Crowd(InsStack* stack)
        : listener_(insTlsChannelListenerTryCreate(stack, test::loopbackStack(), nullptr, nullptr, nullptr, -1,
                                                   IN_TCP_FLAGS_NONE, nullptr)) {}

    /// One that finishes its handshake with a certificate that we trust.
    InsTlsChannel* addEstablished() {
        peers_.push_back(test::runPeer({"--connect", std::to_string(port()), "--identity", identityFile("issued")}));
        InsTlsChannel* channel = accept();
        EXPECT_TRUE(test::waitFor(channel, insTlsChannelActiveAddSignalable));
        return channel;
    }

    InsTlsChannel* addSilent() {
        connect();
        return accept();
    }

    /// One that says hello and hears the answer, and then says nothing more.
    InsTlsChannel* addSpoken() {
        const int caller = connect();
        const std::string hello = test::clientHello();
        EXPECT_EQ(send(caller, hello.data(), hello.size(), 0), std::ssize(hello));
        InsTlsChannel* channel = accept();
        char answer;
        EXPECT_EQ(recv(caller, &answer, 1, 0), 1) << "no answer to the hello";
        return channel;
    }

private:
    int64_t port() const { return inTcpAddressPort(Ref(insTlsChannelListenerLocalAddress(listener_))); }

    int connect() {
        const int caller = callers_.emplace_back(socket(AF_INET, SOCK_STREAM, 0)).get();
        const timeval patience = {.tv_sec = test::patienceMs / 1000, .tv_usec = 0};
        setsockopt(caller, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        sockaddr_in address = {.sin_family = AF_INET,
                               .sin_port = htons(static_cast<uint16_t>(port())),
                               .sin_addr = {htonl(INADDR_LOOPBACK)}};
        EXPECT_EQ(::connect(caller, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        return caller;
    }

    InsTlsChannel* accept() {
        while (test::waitFor(listener_, insTlsChannelListenerListenAddAlertable)) {
            if (const Ref proposal = insTlsChannelListenerListen(listener_)) {
                return channels_.emplace_back(insTlsChannelProposalAccept(proposal));
            }
        }
        ADD_FAILURE() << "nobody connected";
        return nullptr;
    }

    Ref<InsTlsChannelListener> listener_;
    std::vector<std::future<std::string>> peers_;  ///< Each ends when its channel is gone.
    std::vector<pb::Descriptor> callers_;
    std::vector<Ref<InsTlsChannel>> channels_;
};

/// Which of the channels have been dropped.
std::vector<bool> dropped(const std::vector<InsTlsChannel*>& channels) {
    std::vector<bool> result;
    for (InsTlsChannel* channel : channels) {
        result.push_back(insTlsChannelError(channel));
    }
    return result;
}

TEST(Admission, PastTheLimitOfHandshakesTheSilentGoFirstAndTheEstablishedStay) {
    Crowd crowd(test::tlsStack(test::x509Options({"authority"}), "maxPendingHandshakes 2"));
    InsTlsChannel* established = crowd.addEstablished();

    InsTlsChannel* spoken = crowd.addSpoken();
    InsTlsChannel* silent = crowd.addSilent();
    EXPECT_EQ(dropped({spoken, silent}), (std::vector{false, false}));
    InsTlsChannel* later = crowd.addSilent();
    EXPECT_EQ(dropped({spoken, silent, later}), (std::vector{false, true, false}));
    InsTlsChannel* spokenLater = crowd.addSpoken();
    EXPECT_EQ(dropped({spoken, later, spokenLater}), (std::vector{false, true, false}));
    InsTlsChannel* last = crowd.addSilent();
    EXPECT_EQ(dropped({spoken, spokenLater, last}), (std::vector{true, false, false}));

    EXPECT_TRUE(insTlsChannelActive(established));
    EXPECT_FALSE(insTlsChannelEnd(established));
}

TEST(Admission, ByDefaultAQuarterOfTheDescriptorLimitMayShakeHandsAtOnce) {
    Crowd crowd(test::tlsStack(test::x509Options({"authority"})));
    rlimit limit;
    getrlimit(RLIMIT_NOFILE, &limit);
    // Room for each connection's two ends above what is open now.
    const pb::Descriptor lowestFree(dup(0));
    const rlimit lowered = {static_cast<rlim_t>(lowestFree.get() + 64), limit.rlim_max};
    setrlimit(RLIMIT_NOFILE, &lowered);

    std::vector<InsTlsChannel*> channels;
    for (rlim_t count = 0; count < lowered.rlim_cur / 4; ++count) {
        channels.push_back(crowd.addSilent());
    }
    const bool noneDropped = dropped(channels) == std::vector(channels.size(), false);
    crowd.addSilent();
    const bool firstDropped = insTlsChannelError(channels.front());
    setrlimit(RLIMIT_NOFILE, &limit);

    EXPECT_TRUE(noneDropped);
    EXPECT_TRUE(firstDropped);
}

}  // namespace
