// Who gets in, and who does not.

#include <cs/cs_object.h>
#include <ins/ins_tls_channel_listener.h>
#include <pb/pb_process.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/object.hpp>
#include <pb/cxx/process.hpp>
#include <pb/cxx/string.hpp>

#include <arpa/inet.h>
#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "in/support/stack.hpp"
#include "ins/support/delay_line.hpp"
#include "ins/support/link.hpp"
#include "support/command.hpp"
#include "support/priority.hpp"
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

/// The calling thread in a network namespace of `ip netns` while this lives.
class InNetworkNamespace {
public:
    explicit InNetworkNamespace(const std::string& name) {
        const pb::Descriptor there(open(("/run/netns/" + name).c_str(), O_RDONLY | O_CLOEXEC));
        EXPECT_EQ(setns(there.get(), CLONE_NEWNET), 0) << name;
    }
    InNetworkNamespace(const InNetworkNamespace&) = delete;
    ~InNetworkNamespace() { EXPECT_EQ(setns(home_.get(), CLONE_NEWNET), 0); }

private:
    const pb::Descriptor home_{open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC)};
};

/// Connections to one listener, each served as soon as it comes. Each comes from an address of its own on loopback,
/// unless it is given one. The callers that it makes on the test's thread run above the busy loops of a loaded machine,
/// as on hosts of their own, so that what the server measures of them is the path and not their wait for a core; the
/// established peers are processes of their own, at ordinary priority.
class Crowd {
public:
    explicit Crowd(InsStack* stack, InStack* network = Ref(test::loopbackStack()))
        : listener_(insTlsChannelListenerTryCreate(stack, network, nullptr, nullptr, nullptr, -1, IN_TCP_FLAGS_NONE,
                                                   nullptr)) {}

    /// One that finishes its handshake with a certificate that we trust.
    InsTlsChannel* addEstablished() {
        peers_.push_back(test::runPeer({"--connect", std::to_string(port()), "--identity", identityFile("issued")}));
        InsTlsChannel* channel = accept();
        EXPECT_TRUE(test::waitFor(channel, insTlsChannelActiveAddSignalable));
        // The step that made it active gives its place up before it ends.
        ins___TlsChannelHandshakeBytesRead(channel);
        return channel;
    }

    /// One that sends these bytes, if any, and then says nothing.
    InsTlsChannel* addSaying(const std::string& bytes, uint8_t host = 0) {
        return addSayingFrom("127.0.0." + std::to_string(host ? host : ++lastHost_), bytes);
    }

    InsTlsChannel* addSilent(uint8_t host = 0) { return addSaying("", host); }

    /// One that says hello and hears the answer, and then says nothing more.
    InsTlsChannel* addSpoken(uint8_t host = 0, const std::string& hello = test::clientHello()) {
        InsTlsChannel* channel = addSaying(hello, host);
        hearsAnswer(channel);
        return channel;
    }

    /// Waits for the server's answer to the channel's client, and for the step that sent it to end, which begins the
    /// client's turn.
    void hearsAnswer(InsTlsChannel* channel) {
        char answer;
        EXPECT_EQ(recv(callerOf_.at(channel), &answer, 1, MSG_PEEK), 1) << "no answer";
        ins___TlsChannelHandshakeBytesRead(channel);
    }

    /// The last one added says more.
    void lastSays(const std::string& bytes) {
        EXPECT_EQ(send(callers_.back().get(), bytes.data(), bytes.size(), 0), std::ssize(bytes));
    }

    /// Whether the answer has come, or comes in time if `wait`.
    bool lastHearsAnswer(bool wait = true) {
        char answer;
        return recv(callers_.back().get(), &answer, 1, wait ? 0 : MSG_DONTWAIT) == 1;
    }

    /// How many of those added have heard an answer by now.
    int64_t answered() const {
        char answer;
        return std::ranges::count_if(callers_, [&](const pb::Descriptor& caller) {
            return recv(caller.get(), &answer, 1, MSG_PEEK | MSG_DONTWAIT) == 1;
        });
    }

    /// When the answer to each one added came, as the kernel stamped it, once all have come.
    std::vector<int64_t> answerTimes() const {
        std::vector<int64_t> times;
        for (const pb::Descriptor& caller : callers_) {
            char byte;
            iovec part = {.iov_base = &byte, .iov_len = 1};
            alignas(cmsghdr) char control[CMSG_SPACE(sizeof(timespec))];
            msghdr message = {
                .msg_iov = &part, .msg_iovlen = 1, .msg_control = control, .msg_controllen = sizeof control};
            EXPECT_EQ(recvmsg(caller.get(), &message, MSG_PEEK), 1) << "no answer";
            timespec stamp = {};
            if (const cmsghdr* header = CMSG_FIRSTHDR(&message); header && header->cmsg_type == SCM_TIMESTAMPNS) {
                std::memcpy(&stamp, CMSG_DATA(header), sizeof stamp);
            }
            EXPECT_NE(stamp.tv_sec, 0) << "no time stamp";
            times.push_back(stamp.tv_sec * 1'000'000'000 + stamp.tv_nsec);
        }
        return times;
    }

    /// All those added hang up at once, with a reset.
    void resetAll() {
        const linger abort = {.l_onoff = 1, .l_linger = 0};
        for (pb::Descriptor& caller : callers_) {
            setsockopt(caller.get(), SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        }
        callers_.clear();
        callerOf_.clear();
    }

    /// One from this address, IPv4 or IPv6, that sends these bytes and then says nothing; from the host at the other
    /// end of a link if `link` names the network namespace there.
    InsTlsChannel* addSayingFrom(const std::string& address, const std::string& bytes, const std::string& via = "",
                                 const std::string& link = "") {
        std::optional<InNetworkNamespace> there;
        if (!link.empty()) {
            there.emplace(link);
        }
        const int caller = connect(address, via);
        there.reset();
        EXPECT_EQ(send(caller, bytes.data(), bytes.size(), 0), std::ssize(bytes));
        InsTlsChannel* channel = accept();
        callerOf_[channel] = caller;
        return channel;
    }

private:
    int64_t port() const { return inTcpAddressPort(Ref(insTlsChannelListenerLocalAddress(listener_))); }

    /// To the listener, on loopback of the source's family unless `via` is another address of it.
    int connect(const std::string& source, const std::string& via) {
        const auto [from, fromLength] = endpoint(source, 0);
        const std::string loopback = from.ss_family == AF_INET6 ? "::1" : "127.0.0.1";
        const auto [to, toLength] = endpoint(via.empty() ? loopback : via, port());
        const int caller = callers_.emplace_back(socket(from.ss_family, SOCK_STREAM, 0)).get();
        const timeval patience = {.tv_sec = test::patienceMs / 1000, .tv_usec = 0};
        setsockopt(caller, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        // So that the order of the answers can be told however late they are read.
        const int stamped = 1;
        setsockopt(caller, SOL_SOCKET, SO_TIMESTAMPNS, &stamped, sizeof stamped);
        EXPECT_EQ(bind(caller, reinterpret_cast<const sockaddr*>(&from), fromLength), 0) << source;
        EXPECT_EQ(::connect(caller, reinterpret_cast<const sockaddr*>(&to), toLength), 0) << source;
        return caller;
    }

    /// An IPv6 address may name its interface after a "%".
    static std::pair<sockaddr_storage, socklen_t> endpoint(const std::string& address, int64_t port) {
        sockaddr_storage result = {};
        if (auto* v4 = reinterpret_cast<sockaddr_in*>(&result); inet_pton(AF_INET, address.c_str(), &v4->sin_addr)) {
            v4->sin_family = AF_INET;
            v4->sin_port = htons(static_cast<uint16_t>(port));
            return {result, sizeof *v4};
        }
        auto* v6 = reinterpret_cast<sockaddr_in6*>(&result);
        const size_t scope = address.find('%');
        EXPECT_EQ(inet_pton(AF_INET6, address.substr(0, scope).c_str(), &v6->sin6_addr), 1) << address;
        if (scope != std::string::npos) {
            v6->sin6_scope_id = if_nametoindex(address.substr(scope + 1).c_str());
            EXPECT_NE(v6->sin6_scope_id, 0) << address;
        }
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<uint16_t>(port));
        return {result, sizeof *v6};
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

    const test::AboveTheLoops priority_;
    Ref<InsTlsChannelListener> listener_;
    std::vector<std::future<std::string>> peers_;  ///< Each ends when its channel is gone.
    std::vector<pb::Descriptor> callers_;
    std::vector<Ref<InsTlsChannel>> channels_;
    std::map<InsTlsChannel*, int> callerOf_;
    uint32_t lastHost_ = 1;
};

/// Which of the channels have been dropped.
std::vector<bool> dropped(const std::vector<InsTlsChannel*>& channels) {
    std::vector<bool> result;
    for (InsTlsChannel* channel : channels) {
        result.push_back(insTlsChannelError(channel));
    }
    return result;
}

/// A stack whose handshakes, past so many, crowd one another out, and end only at the admission's clock however long a
/// loaded machine takes: the whole handshake may take ten minutes.
Ref<InsStack> admissionStack(std::string_view places = "") {
    std::string settings = "handshakeTimeout 600000";
    if (!places.empty()) {
        settings += "\n maxPendingHandshakes " + std::string(places);
    }
    return test::tlsStack(test::x509Options({"authority"}), settings);
}

/// The time by which the admission judges its clients, which stands still while this lives, so that a test gives them
/// their time however fast the machine runs.
class HeldClock {
public:
    HeldClock() { ins___TlsChannelListenerAdvanceAdmissionClock(0); }
    HeldClock(const HeldClock&) = delete;
    ~HeldClock() { ins___TlsChannelListenerAdvanceAdmissionClock(-1); }

    /// Longer than a client takes to answer.
    void letThemStall() const { ins___TlsChannelListenerAdvanceAdmissionClock(1100); }
    /// Past the moment in which a client that has connected sends its hello, but not its time to answer.
    void letTheSilentStall() const { ins___TlsChannelListenerAdvanceAdmissionClock(50); }
};

TEST(Admission, PastTheLimitTheSourceWithTheMostPlacesGivesUpTheOneThatHasStalledLongest) {
    const HeldClock clock;
    Crowd crowd(admissionStack("12"));
    InsTlsChannel* established = crowd.addEstablished();
    std::vector<InsTlsChannel*> first;
    std::vector<InsTlsChannel*> second;
    for (int count = 0; count < 3; ++count) {
        first.push_back(crowd.addSilent(200));
    }
    for (int count = 0; count < 2; ++count) {
        second.push_back(crowd.addSilent(201));
    }
    std::vector<InsTlsChannel*> single;
    for (int count = 0; count < 7; ++count) {
        single.push_back(crowd.addSilent());
    }
    clock.letThemStall();
    const struct {
        std::vector<bool> first;
        std::vector<bool> second;
    } afterEachNewcomer[] = {
        {{true, false, false}, {false, false}},
        {{true, true, false}, {false, false}},  // a tie: one of the first source's went stalled
        {{true, true, false}, {true, false}},
        {{true, true, true}, {true, false}},
    };
    for (const auto& [firstDropped, secondDropped] : afterEachNewcomer) {
        crowd.addSilent();
        EXPECT_EQ(dropped(first), firstDropped);
        EXPECT_EQ(dropped(second), secondDropped);
    }
    EXPECT_EQ(dropped(single), std::vector(single.size(), false));
    EXPECT_TRUE(insTlsChannelActive(established));
    EXPECT_FALSE(insTlsChannelEnd(established));
}

TEST(Admission, OneAddressHoldsAQuarterOfThePlacesAndCrowdsOutOnlyItsOwn) {
    const HeldClock clock;
    Crowd crowd(admissionStack("8"));
    constexpr uint8_t flooder = 200;
    InsTlsChannel* other = crowd.addSilent();
    std::vector<InsTlsChannel*> flood;
    for (int count = 0; count < 4; ++count) {
        flood.push_back(crowd.addSaying(test::clientHello(), flooder));
    }
    // None of its own has stalled yet, so newcomers are turned away; then they take the place of those that have,
    // until those that have not stalled fill its share again.
    EXPECT_EQ(dropped(flood), (std::vector{false, false, true, true}));
    crowd.hearsAnswer(flood[0]);
    crowd.hearsAnswer(flood[1]);
    clock.letThemStall();
    for (int count = 0; count < 3; ++count) {
        flood.push_back(crowd.addSaying(test::clientHello(), flooder));
    }
    EXPECT_EQ(dropped(flood), (std::vector{true, true, true, true, false, false, true}));
    EXPECT_FALSE(insTlsChannelError(other));
}

/// A first record that offers no key share, which the server answers by asking for one. The answer is cheap, and the
/// handshake then waits on the client once more.
std::string helloWithoutKeyShare() {
    const auto vector = [](size_t size, const std::string& body) {
        std::string length;
        for (size_t index = size; index > 0; --index) {
            length += static_cast<char>(body.size() >> (8 * (index - 1)));
        }
        return length + body;
    };
    const auto extension = [&](const std::string& kind, const std::string& body) { return kind + vector(2, body); };
    const std::string extensions = extension({"\x00\x2b", 2}, vector(1, {"\x03\x04", 2})) +
                                   extension({"\x00\x0a", 2}, vector(2, {"\x00\x1d\x00\x17", 4})) +
                                   extension({"\x00\x0d", 2}, vector(2, {"\x04\x03\x08\x04\x04\x01", 6})) +
                                   extension({"\x00\x33", 2}, vector(2, ""));
    const std::string body = std::string("\x03\x03", 2) + std::string(32, '\x5a') + vector(1, std::string(32, '\x33')) +
                             vector(2, {"\x13\x01\x13\x02\x13\x03", 6}) + vector(1, {"\x00", 1}) +
                             vector(2, extensions);
    return "\x16\x03\x01" + vector(2, "\x01" + vector(3, body));
}

TEST(Admission, AClientThatAnswersAtOnceStallsAMomentAfterItsTurnBegan) {
    constexpr uint8_t shared = 200;
    const std::string hello = test::clientHello();
    const std::vector<std::pair<std::string, std::function<InsTlsChannel*(Crowd&)>>> turns = {
        {"nothing", [](Crowd& crowd) { return crowd.addSilent(shared); }},
        {"a part of its hello",
         [&](Crowd& crowd) {
             InsTlsChannel* channel = crowd.addSaying(hello.substr(0, 100), shared);
             EXPECT_TRUE(test::waitUntil([&] { return ins___TlsChannelHandshakeBytesRead(channel) == 100; }));
             return channel;
         }},
        {"nothing after a request to retry",
         [](Crowd& crowd) { return crowd.addSpoken(shared, helloWithoutKeyShare()); }},
        {"a whole hello, whose answer costs it work", [&](Crowd& crowd) { return crowd.addSaying(hello, shared); }},
    };
    for (const auto& [said, add] : turns) {
        const HeldClock clock;
        Crowd crowd(admissionStack("8"));
        // The source's quarter, which newcomers from it can enter only in the place of one that has stalled.
        InsTlsChannel* spoken = crowd.addSaying(hello, shared);
        InsTlsChannel* client = add(crowd);
        clock.letTheSilentStall();
        InsTlsChannel* newcomer = crowd.addSilent(shared);
        const bool stalled = !said.starts_with("a whole hello");
        EXPECT_EQ(dropped({spoken, client, newcomer}), (std::vector{false, stalled, !stalled})) << said;
    }
}

TEST(Admission, AClientHasAMomentToAnswerBeforeItCountsAsStalled) {
    const HeldClock clock;
    Crowd crowd(admissionStack("2"));
    InsTlsChannel* spoken = crowd.addSpoken();
    InsTlsChannel* begun = crowd.addSaying(test::clientHello());
    InsTlsChannel* newcomer = crowd.addSilent();
    EXPECT_EQ(dropped({spoken, begun, newcomer}), (std::vector{false, false, true}));
    crowd.hearsAnswer(begun);
    clock.letThemStall();
    crowd.addSilent();
    crowd.addSilent();
    EXPECT_EQ(dropped({spoken, begun}), (std::vector{true, true}));
}

TEST(Admission, AClientAskedToRetryHasARoundTripToAnswer) {
    const test::DelayLine path(std::chrono::milliseconds(20));
    const std::string near = test::DelayLine::near;
    const std::vector<std::string> floodSources = {"10.251.0.3", "10.251.0.4", "10.251.0.5", "10.251.0.6"};
    const std::string newcomer = "10.251.0.7";
    for (const std::string& address : {floodSources[0], floodSources[1], floodSources[2], floodSources[3], newcomer}) {
        test::outputOf({"ip", "address", "replace", address + "/32", "dev", "lo"});
    }
    const Ref network = test::stack("address " + near);
    ASSERT_TRUE(test::waitUntil(network, inStackUpdateAddSignalable, [&] { return inStackUp(network); }));
    const std::string hello = test::clientHello();
    const struct {
        const char* said;
        std::string opening;
        int64_t silentMs;
        bool dropped;
    } cases[] = {
        {"nothing since a request to retry, less than a round trip ago", helloWithoutKeyShare(), 10, false},
        // Most of the time that any client has to answer, as a round trip measured on a loaded machine may be long.
        {"nothing since a request to retry, many round trips ago", helloWithoutKeyShare(), 900, true},
        {"nothing since an answer that costs it work", hello, 10, false},
    };
    for (const auto& [said, opening, silentMs, clientDropped] : cases) {
        const HeldClock clock;
        Crowd crowd(admissionStack("8"), network);
        // Answered and then silent, so that each waits on its client as the distant one does.
        std::vector<InsTlsChannel*> flood;
        for (size_t count = 0; count < 7; ++count) {
            flood.push_back(crowd.addSayingFrom(floodSources[count % floodSources.size()], hello, near));
            crowd.hearsAnswer(flood.back());
        }
        InsTlsChannel* client = crowd.addSayingFrom(near, opening, test::DelayLine::far);
        crowd.hearsAnswer(client);
        ins___TlsChannelListenerAdvanceAdmissionClock(silentMs);
        crowd.addSayingFrom(newcomer, "", near);
        EXPECT_EQ(insTlsChannelError(client), clientDropped) << said;
        EXPECT_EQ(std::ranges::count(dropped(flood), true), clientDropped ? 0 : 1) << said;
    }
}

/// The server's address, and two links from it, each to a network namespace of its own where the same two link-local
/// addresses stand, as two hosts of the same addresses on two links would have them. Gives the namespaces.
std::vector<std::string> linksOfTheSameAddresses(const std::string& server) {
    test::outputOf({"ip", "address", "replace", server + "/128", "dev", "lo", "nodad"});
    std::vector<std::string> namespaces;
    for (const std::string link : {"a", "b"}) {
        const std::string name = "ll" + link;
        const std::string there = "ip -n " + name + " ";
        const std::string commands[] = {
            "test -e /run/netns/" + name + " && exit",
            "set -e",
            "ip netns add " + name,
            "ip link add " + name + "0 type veth peer name " + name + "1 netns " + name,
            "ip link set " + name + "0 up",
            "ip address add fe80::" + link + "/64 dev " + name + "0 nodad",
            there + "link set " + name + "1 up",
            there + "address add fe80::2/64 dev " + name + "1 nodad",
            there + "address add fe80::3/64 dev " + name + "1 nodad",
            there + "route add " + server + " via fe80::" + link + " dev " + name + "1",
        };
        std::string script;
        for (const std::string& command : commands) {
            script += command + "\n";
        }
        test::outputOf({"sh", "-c", script});
        namespaces.push_back(name);
    }
    return namespaces;
}

TEST(Admission, AnIpv6SourceIsItsNetworkAndALinkLocalOneItsLink) {
    for (const char* address : {"fd00:1::1", "fd00:1::2", "fd00:2::1"}) {
        test::outputOf({"ip", "address", "replace", std::string(address) + "/64", "dev", "lo", "nodad"});
    }
    const std::string server = "fd00:9::1";
    const std::vector links = linksOfTheSameAddresses(server);
    const Ref network = test::stack("address " + server);
    ASSERT_TRUE(test::waitUntil(network, inStackUpdateAddSignalable, [&] { return inStackUp(network); }));
    // Each source may hold one place, and none has stalled yet, so a second newcomer from one is turned away.
    const HeldClock clock;
    Crowd crowd(admissionStack("5"), network);
    const struct {
        std::string address;
        std::string link;  ///< Empty: this host's own.
        bool dropped;
    } arrivals[] = {
        {"fd00:1::1", "", false},
        {"fd00:1::2", "", true},
        {"fd00:2::1", "", false},
        {"::1", "", false},
        // A link is one source, whatever the addresses of its hosts, and the same addresses on another are another.
        {"fe80::2%" + links[0] + "1", links[0], false},
        {"fe80::3%" + links[0] + "1", links[0], true},
        {"fe80::2%" + links[1] + "1", links[1], false},
        {"fe80::3%" + links[1] + "1", links[1], true},
    };
    for (const auto& [address, link, dropped] : arrivals) {
        InsTlsChannel* channel = crowd.addSayingFrom(address, test::clientHello(), server, link);
        EXPECT_EQ(insTlsChannelError(channel), dropped) << address;
    }
}

/// Eight places, two a source. A flood's hellos, answered from eight addresses of one network and then silent, stall
/// (unless there is no such flood before), and fresh ones from seven more addresses take their places; a client that
/// stalled once comes again, and one more of the flood comes: the newcomer goes, or the client if it weighs more.
TEST(Admission, AFloodOverManyAddressesOfANetworkWeighsAsOneAgainstAClientThatComesAgain) {
    for (int64_t network = 1; network <= 2; ++network) {
        for (int64_t host = 1; host <= 20; ++host) {
            test::outputOf({"ip", "address", "replace",
                            "fd00:5:" + std::to_string(network) + ":" + std::to_string(host) + "::1/128", "dev", "lo",
                            "nodad"});
        }
    }
    const Ref v6 = test::stack("address ::1");
    ASSERT_TRUE(test::waitUntil(v6, inStackUpdateAddSignalable, [&] { return inStackUp(v6); }));
    const Ref v4 = test::loopbackStack();
    const auto ipv4 = [](std::string network) {
        return [=](int host) { return network + "." + std::to_string(host); };
    };
    const auto ipv6 = [](std::string network) {
        return [=](int host) { return network + ":" + std::to_string(host) + "::1"; };
    };
    const struct {
        const char* row;
        InStack* stack;
        std::function<std::string(int)> stalled;  ///< Empty: none did.
        std::function<std::string(int)> fresh;
        std::string client;
        bool clientDropped;
    } rows[] = {
        {"fresh addresses of an IPv4 /24 that stalled", v4, ipv4("127.0.5"), ipv4("127.0.5"), "127.0.0.1", false},
        {"fresh addresses of an IPv6 /48 that stalled", v6, ipv6("fd00:5:1"), ipv6("fd00:5:1"), "::1", false},
        // The client stalled once, and they never did.
        {"an IPv4 /24 that has not stalled", v4, {}, ipv4("127.0.6"), "127.0.0.1", true},
        {"a /24 beside the one that stalled", v4, ipv4("127.0.7"), ipv4("127.0.8"), "127.0.0.1", true},
        {"a /48 beside the one that stalled", v6, ipv6("fd00:5:1"), ipv6("fd00:5:2"), "::1", true},
    };
    for (const auto& [row, stack, stalledAddress, freshAddress, client, clientDropped] : rows) {
        const HeldClock clock;
        Crowd crowd(admissionStack("8"), stack);
        const std::string hello = test::clientHello();
        if (stalledAddress) {
            for (int host = 1; host <= 8; ++host) {
                crowd.hearsAnswer(crowd.addSayingFrom(stalledAddress(host), hello));
            }
            clock.letThemStall();
        }
        for (int host = 11; host <= 17; ++host) {
            crowd.addSayingFrom(freshAddress(host), hello);
        }
        crowd.addSayingFrom(client, "");
        clock.letTheSilentStall();
        InsTlsChannel* again = crowd.addSayingFrom(client, hello);
        InsTlsChannel* newcomer = crowd.addSayingFrom(freshAddress(20), hello);
        EXPECT_EQ(insTlsChannelError(again), clientDropped) << row;
        EXPECT_EQ(insTlsChannelError(newcomer), !clientDropped) << row;
    }
}

/// Eight places. A flood's hellos, answered from one address in each of eight networks of a wider one and then silent,
/// stall, and fresh ones from eight more networks take their places and move; then a client that never stalled comes:
/// the newest goes, the client, unless the fresh ones weigh by their wider network's stalls.
TEST(Admission, AFloodOfOneAddressInEachNetworkWeighsByTheWiderNetworkAroundThem) {
    for (const int64_t wider : {6, 7}) {
        for (int64_t network = 1; network <= 18; ++network) {
            test::outputOf({"ip", "address", "replace",
                            "fd00:" + std::to_string(wider) + ":" + std::to_string(network) + "::1/128", "dev", "lo",
                            "nodad"});
        }
    }
    const Ref v6 = test::stack("address ::1");
    ASSERT_TRUE(test::waitUntil(v6, inStackUpdateAddSignalable, [&] { return inStackUp(v6); }));
    const Ref v4 = test::loopbackStack();
    const auto ipv4 = [](std::string wider) {
        return [=](int network) { return wider + "." + std::to_string(network) + ".1"; };
    };
    const auto ipv6 = [](std::string wider) {
        return [=](int network) { return wider + ":" + std::to_string(network) + "::1"; };
    };
    const struct {
        const char* row;
        InStack* stack;
        std::function<std::string(int)> stalled;
        std::function<std::string(int)> fresh;
        std::string client;
        bool clientDropped;
    } rows[] = {
        {"a /24 each of an IPv4 /16 that stalled", v4, ipv4("127.5"), ipv4("127.5"), "127.0.0.1", false},
        {"a /48 each of an IPv6 /32 that stalled", v6, ipv6("fd00:6"), ipv6("fd00:6"), "::1", false},
        {"a /16 beside the one that stalled", v4, ipv4("127.5"), ipv4("127.6"), "127.0.0.1", true},
        {"a /32 beside the one that stalled", v6, ipv6("fd00:6"), ipv6("fd00:7"), "::1", true},
    };
    const std::string hello = test::clientHello();
    for (const auto& [row, stack, stalledAddress, freshAddress, client, clientDropped] : rows) {
        const HeldClock clock;
        Crowd crowd(admissionStack("8"), stack);
        for (int network = 1; network <= 8; ++network) {
            crowd.hearsAnswer(crowd.addSayingFrom(stalledAddress(network), hello));
        }
        clock.letThemStall();
        std::vector<InsTlsChannel*> fresh;
        for (int network = 11; network <= 18; ++network) {
            fresh.push_back(crowd.addSayingFrom(freshAddress(network), hello));
        }
        InsTlsChannel* arrival = crowd.addSayingFrom(client, hello);
        EXPECT_EQ(insTlsChannelError(arrival), clientDropped) << row;
        EXPECT_EQ(std::ranges::count(dropped(fresh), true), clientDropped ? 0 : 1) << row;
    }
}

/// Two places, one a source. A client's silent connection stalls and goes for a newcomer, beside a connection of its
/// network or alone there; it then comes again with its hello, and the last of three newcomers finds every place
/// moving.
TEST(Admission, AClientThatStallsAloneOnItsNetworkGainsNoWeightByComingAgain) {
    const struct {
        const char* row;
        std::string beside;
        bool clientDropped;
    } rows[] = {
        {"alone on its network", "127.0.9.2", false},
        {"beside another of its network", "127.0.0.2", true},
    };
    const std::string client = "127.0.0.1";
    const std::string hello = test::clientHello();
    for (const auto& [row, beside, clientDropped] : rows) {
        const HeldClock clock;
        Crowd crowd(admissionStack("2"));
        crowd.addSayingFrom(client, "");
        crowd.addSayingFrom(beside, "");
        clock.letTheSilentStall();
        crowd.addSayingFrom("127.0.9.1", "");
        clock.letTheSilentStall();
        InsTlsChannel* again = crowd.addSayingFrom(client, hello);
        crowd.addSayingFrom("127.0.7.1", hello);
        InsTlsChannel* newcomer = crowd.addSayingFrom("127.0.6.1", hello);
        EXPECT_EQ(insTlsChannelError(again), clientDropped) << row;
        EXPECT_EQ(insTlsChannelError(newcomer), !clientDropped) << row;
    }
}

/// Keeps every worker on which handshakes run busy until it ends.
class HeldWorkers {
public:
    HeldWorkers() {
        const Ref domain = ins___TlsChannelListenerHandshakeDomain();
        std::vector<bool> held(static_cast<size_t>(pbProcessDomainThreadCount(domain)));
        while (std::ssize(holders_) < std::ssize(held)) {
            const Ref holder = pb::make<Holder>(released_, &running_);
            Ref process = pb::process<&Holder::run>(holder, "testHoldFunc", domain);
            const auto worker = static_cast<size_t>(pb___ProcessHomeWorker(process));
            if (held[worker]) {
                pbProcessHalt(process);
                continue;
            }
            held[worker] = true;
            pbProcessSchedule(process);
            holders_.push_back(std::move(process));
        }
        EXPECT_TRUE(test::waitUntil([&] { return running_ == std::ssize(holders_); }));
    }

    ~HeldWorkers() {
        release_.set_value();
        for (PbProcess* process : holders_) {
            pbProcessHalt(process);
            pb___ProcessEndWait(process);
        }
    }

private:
    struct Holder : pb::Object<Holder> {
        static constexpr char sortName[] = "TEST_HOLDER";

        std::shared_future<void> released;
        std::atomic<int64_t>* running;

        void run() {
            ++*running;
            released.wait();
        }
    };

    std::promise<void> release_;
    std::shared_future<void> released_ = release_.get_future().share();
    std::atomic<int64_t> running_ = 0;
    std::vector<Ref<PbProcess>> holders_;
};

TEST(Admission, AHelloThatCameInTimeIsAnsweredHoweverLateItIsRead) {
    Crowd crowd(test::tlsStack(test::x509Options({"authority"})));
    const int64_t start = pbTimestamp();
    InsTlsChannel* channel = crowd.addSilent();
    {
        const HeldWorkers held;
        crowd.lastSays(test::clientHello());
        // Past the client's turn, which began with the connection, and which a busy machine may have passed already.
        const int64_t left = std::max<int64_t>(5500 - pbTimestampDiff(pbTimestamp(), start), 0);
        EXPECT_FALSE(test::waitFor(Ref(pbSignalCreate()), left));
        EXPECT_FALSE(crowd.lastHearsAnswer(false)) << "read while the workers were held";
    }
    EXPECT_TRUE(crowd.lastHearsAnswer()) << "no answer to the hello";
    EXPECT_FALSE(insTlsChannelError(channel));
}

int64_t handshakeWorkers() {
    return pbProcessDomainThreadCount(Ref(ins___TlsChannelListenerHandshakeDomain()));
}

TEST(Admission, TheHellosOfEachSourceAreAnsweredInTurn) {
    Crowd crowd(test::tlsStack(test::x509Options({"authority"}), "maxPendingHandshakes 4096"));
    const int64_t flood = 40 * handshakeWorkers();
    const std::string hello = test::clientHello();
    std::vector<int64_t> workers;
    const auto addSayingHelloFrom = [&](uint8_t host) {
        InsTlsChannel* channel = crowd.addSaying(hello, host);
        ASSERT_TRUE(channel);
        workers.push_back(ins___TlsChannelHandshakeWorker(channel));
    };
    {
        const HeldWorkers held;
        for (int64_t count = 0; count < flood; ++count) {
            addSayingHelloFrom(200);
        }
        addSayingHelloFrom(201);
    }
    ASSERT_EQ(std::ssize(workers), flood + 1);
    // Each worker passes its own turns, and the system runs the workers as it pleases: on a busy machine one may answer
    // all of its hellos before another runs at all. So the lone source's hello is judged by the flood's at its worker.
    const std::vector<int64_t> times = crowd.answerTimes();
    int64_t beside = 0;
    int64_t ahead = 0;
    for (size_t index = 0; index + 1 < times.size(); ++index) {
        if (workers[index] == workers.back()) {
            ++beside;
            ahead += times[index] < times.back() ? 1 : 0;
        }
    }
    ASSERT_GT(beside, 0) << "no hello of the flood was answered at the lone source's worker";
    EXPECT_LT(ahead, beside / 2) << "answered behind most of the flood at its worker";
}

TEST(Admission, AHandshakeThatEndsWhileItWaitsForItsTurnOrHoldsOneGivesItUp) {
    Crowd crowd(test::tlsStack(test::x509Options({"authority"}), "maxPendingHandshakes 4096"));
    // Each round, a few times the steps that may hold a turn at once, so that those that end take all of them.
    const int64_t flood = 16 * handshakeWorkers();
    const std::string hello = test::clientHello();
    for (int round = 0; round < 3; ++round) {
        {
            const HeldWorkers held;
            for (int64_t count = 0; count < flood; ++count) {
                crowd.addSaying(hello, 200);
            }
        }
        ASSERT_TRUE(test::waitUntil([&] { return crowd.answered() > 0; }));
        crowd.resetAll();
    }
    crowd.addSpoken(201);
}

TEST(Admission, EachTurnOfTheClientIsShort) {
    Crowd crowd(test::tlsStack(test::x509Options({"authority"}), "handshakeTimeout 60000"));
    InsTlsChannel* established = crowd.addEstablished();
    const std::string hello = test::clientHello();
    const int64_t start = pbTimestamp();
    const std::vector stalled = {
        crowd.addSaying(hello.substr(0, hello.size() - 1)),
        crowd.addSaying(hello.substr(0, 1)),
        crowd.addSilent(),
        crowd.addSpoken(),
        crowd.addSpoken(0, helloWithoutKeyShare()),
    };
    for (InsTlsChannel* channel : stalled) {
        EXPECT_TRUE(test::waitFor(channel, insTlsChannelEndAddSignalable, 10000));
    }
    EXPECT_EQ(dropped(stalled), std::vector(stalled.size(), true));
    EXPECT_GE(pbTimestampDiff(pbTimestamp(), start), 4000) << "too soon";
    EXPECT_FALSE(insTlsChannelEnd(established));
}

/// The hello that follows a request to retry it is the one that the server signs an answer to.
TEST(Admission, AHandshakeAskedToRetryItsHelloStaysWithTheHellos) {
    Crowd crowd(test::tlsStack(test::x509Options({"authority"}), "handshakeTimeout 60000"));
    InsTlsChannel* channel = crowd.addSpoken(0, helloWithoutKeyShare());
    const HeldWorkers held;
    // Past the client's turn, which began with the request.
    EXPECT_FALSE(test::waitFor(channel, insTlsChannelEndAddSignalable, 5500)) << "judged by another worker";
}

TEST(Admission, ByDefaultAQuarterOfTheDescriptorLimitMayShakeHandsAtOnce) {
    const HeldClock clock;
    Crowd crowd(admissionStack());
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
    clock.letThemStall();
    crowd.addSilent();
    const bool firstDropped = insTlsChannelError(channels.front());
    setrlimit(RLIMIT_NOFILE, &limit);

    EXPECT_TRUE(noneDropped);
    EXPECT_TRUE(firstDropped);
}

}  // namespace
