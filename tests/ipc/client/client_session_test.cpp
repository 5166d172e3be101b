/*
 * Drives client sessions against a server that is scripted byte by byte, and at the end against a
 * real one. The helpers at the top build the expected requests and the raw answers; Conversation
 * ties one scripted server to one session. Most tests issue requests, read them on the server's
 * side so that they are known to be written, send chosen bytes, and then wait for the outcome.
 * Request numbers start at 0 in each session, which is why the tests can write them down in
 * advance.
 */
#include <ipc/ipc.h>

#include <pb/cxx/buffer.hpp>
#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>

#include <thread>

#include "ipc/server/local_server.hpp"
#include "scripted_server.hpp"
#include "support/store.hpp"
#include "support/wait.hpp"

namespace {

using namespace std::string_literals;
using test::ScriptedServer;

constexpr auto frame = ScriptedServer::frame;

/// A number from 0 to 255, as on the wire.
std::string number(size_t value) {
    // Zero is a lone length byte of 0. Other values take a length byte of 1 and then the value, so
    // 200 becomes 01 C8.
    return value == 0 ? "\0"s : std::string{'\1', static_cast<char>(value)};
}

// The length goes in front, so "one" becomes 01 03 6F 6E 65 and an empty string is a single 0
// byte. It holds for up to 255 bytes, the limit of number().
std::string counted(const std::string& bytes) {
    return number(bytes.size()) + bytes;
}

// Unlike response() and notify(), this adds no frame, as ScriptedServer::receive() has already
// taken it off the message that this is compared with.
std::string request(size_t requestNumber, const std::string& function, const std::string& payload = "") {
    return "\1" + number(requestNumber) + counted(function) + counted(payload);
}

// Type 2 carries a number and a payload. The tests write type 3, the error, by hand, as it has
// nothing after the number.
std::string response(size_t requestNumber, const std::string& payload) {
    return frame("\2" + number(requestNumber) + counted(payload));
}

std::string notify(const std::string& channel, const std::string& payload) {
    return frame("\4" + counted(channel) + counted(payload));
}

/// Waits for the end, and gives the response or "(error)".
std::string outcome(IpcClientRequest* request) {
    if (!test::waitFor(request, ipcClientRequestEndAddSignalable)) {
        return "(no end)";
    }
    const Ref answer = ipcClientRequestResponsePayload(request);
    // A request that has ended has either an error or a payload. An empty payload is still an
    // answer and gives "", which differs from "(error)".
    EXPECT_EQ(ipcClientRequestError(request), !answer);
    return answer ? std::string(pb::byteText(answer)) : "(error)";
}

Ref<IpcClientSession> openSession(int64_t port, const std::string& settings) {
    Ref options = ipcClientOptionsRestore(test::store(settings));
    ipcClientOptionsSetPort(options.slot(), port);
    // A stack named in the settings is left alone, so that a test can name one that does not
    // exist. Without a name the session gets a stack on loopback.
    if (!ipcClientOptionsHasInStackName(options)) {
        ipcClientOptionsSetInStack(options.slot(), test::stackOn("127.0.0.1"));
    }
    return ipcClientSessionCreate(Ref(ipcClientCreate(options, nullptr)), nullptr);
}

const std::string plainTcp = "transport IPC_TRANSPORT_TCP \n";

// The server must stay declared before the session: the session's initializer reads its port, and
// members are destroyed in reverse, so the session goes first while its peer still exists.
struct Conversation {
    explicit Conversation(const std::string& settings = "host 127.0.0.1")
        : session(openSession(server.port(), plainTcp + settings)) {}

    Ref<IpcClientRequest> call(const char* function, const char* payload = nullptr) const {
        return ipcClientRequestCreateCstr(session, function, -1, payload ? pb::buffer(payload) : nullptr, nullptr);
    }

    ScriptedServer server;
    Ref<IpcClientSession> session;
};

TEST(ClientSession, MatchesAnswersInAnyOrderAndReusesTheLastFreedNumberFirst) {
    Conversation with;
    const Ref first = with.call("first", "one");
    const Ref second = with.call("second");
    const Ref third = with.call("third");
    EXPECT_EQ(with.server.receive(), request(0, "first", "one"));
    EXPECT_EQ(with.server.receive(), request(1, "second"));
    EXPECT_EQ(with.server.receive(), request(2, "third"));
    // While there is no answer the length is -1, which keeps it apart from an empty answer of
    // length 0.
    EXPECT_EQ(ipcClientRequestResponsePayloadLength(first), -1);

    with.server.send(frame("\3" + number(1)) + response(2, "") + response(0, "eins"));
    EXPECT_EQ(outcome(first), "eins");
    EXPECT_EQ(outcome(second), "(error)");
    EXPECT_EQ(outcome(third), "");

    // The answers above freed the numbers in the order 1, 2, 0. They come back last freed first,
    // as 0, 2, 1, and only then is the new number 3 taken. None of these calls is answered, so no
    // number is freed in between, even though the requests are released at once.
    for (const size_t expected : {0, 2, 1, 3}) {
        with.call("again");
        EXPECT_EQ(with.server.receive(), request(expected, "again"));
    }
    EXPECT_TRUE(ipcClientSessionActive(with.session));
    EXPECT_FALSE(ipcClientSessionError(with.session));
}

TEST(ClientSession, KeepsAnAnswerThatIsFollowedByAClose) {
    // Whether the client notices the close before it has handled the answer is a matter of timing,
    // so one round could pass by luck.
    for (int round = 0; round < 50; ++round) {
        Conversation with;
        const Ref answered = with.call("answered");
        const Ref ignored = with.call("ignored");
        // Both requests must be read before the close. Closing a TCP socket with unread input
        // sends a reset, and that can discard the answer on the client's side before it is read.
        with.server.receive();
        with.server.receive();
        with.server.send(response(0, "goodbye"));
        with.server.close();

        ASSERT_EQ(outcome(answered), "goodbye");
        ASSERT_EQ(outcome(ignored), "(error)");
        ASSERT_TRUE(ipcClientSessionError(with.session));
        ASSERT_TRUE(ipcClientRequestError(with.call("tooLate")));
    }
}

TEST(ClientSession, FailsAndHangsUpWhenTheServerBreaksTheProtocol) {
    // Only request 0 is open, so 1 and 200 belong to nothing. The cut response announces 5 bytes
    // and brings 2. The last case has 1 byte of type, 1 of number, 2 of length and 100 of payload,
    // which makes 104 and exceeds the maximum of 100 set below.
    const std::pair<const char*, std::string> cases[] = {
        {"an empty message", "\0"s},
        {"an unknown type", frame("\5")},
        {"a request", frame(request(0, "ipcVersion"))},
        {"a cut response", frame("\2\0\1\5ab"s)},
        {"a response with a byte too many", frame("\2\0\0\0"s)},
        {"a response to nothing", response(1, "")},
        {"a response to a negative number", frame("\2\x81\1\0"s)},
        {"an error with a byte too many", frame("\3\0\0"s)},
        {"an error for nothing", frame("\3" + number(200))},
        {"a cut notification", frame("\4\0"s)},
        {"a channel that is no identifier", notify("channel", "")},
        {"a frame above the maximum", response(0, std::string(100, 'x'))},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        Conversation with("host 127.0.0.1 \n maxFrameSize 100");
        const Ref open = with.call("open");
        // Reading the request first matters for seesClose() as well, which would otherwise find
        // the request's bytes and return false.
        with.server.receive();
        with.server.send(bytes);
        EXPECT_EQ(outcome(open), "(error)");
        EXPECT_TRUE(ipcClientSessionError(with.session));
        EXPECT_TRUE(with.server.seesClose());
    }
}

TEST(ClientSession, FailsOnASecondAnswerToOneRequest) {
    Conversation with;
    const Ref once = with.call("once");
    with.server.receive();
    // Both answers go out in one write. The first one uses up number 0, so the second answers
    // nothing and ends the session, but the payload already delivered must stay.
    with.server.send(response(0, "first") + response(0, "second"));
    EXPECT_TRUE(test::waitFor(with.session, ipcClientSessionErrorAddSignalable));
    EXPECT_EQ(outcome(once), "first");
}

TEST(ClientSession, FailsOnAnAnswerToARequestThatIsNotWrittenYet) {
    const std::pair<const char*, std::string> answers[] = {
        {"a response", response(1, "early")},
        {"an error", frame("\3" + number(1))},
    };
    for (const auto& [what, answer] : answers) {
        SCOPED_TRACE(what);
        Conversation with;
        // The server reads nothing, so the large request fills the window and the second waits behind it.
        const Ref large = with.call("large", std::string(16 * 1024 * 1024, 'x').c_str());
        // This would be request 1, the number that the answers name. The large payload of 16777216
        // bytes stays below the default maximum frame of 40000000, so its size is not what makes
        // the session fail.
        const Ref waiting = with.call("waiting");
        with.server.send(answer);
        EXPECT_EQ(outcome(waiting), "(error)");
        EXPECT_EQ(outcome(large), "(error)");
        EXPECT_TRUE(ipcClientSessionError(with.session));
    }
}

TEST(ClientSession, HandsNotificationsToEveryReceiverOfTheirChannel) {
    Conversation with;
    const auto receiverOf = [&](const std::string& channel) {
        const Ref identifier = pbIdentifierTryCreateFromString(pb::string(channel));
        return Ref(ipcClientNotifyReceiverCreate(with.session, identifier, nullptr));
    };
    const auto drain = [](IpcClientNotifyReceiver* receiver) {
        std::string payloads;
        while (const Ref payload = ipcClientNotifyReceiverReceive(receiver)) {
            payloads += pb::byteText(payload);
        }
        return payloads;
    };
    const std::string news(32, 'A');
    const std::string weather(32, 'B');
    const std::string cancelled(32, 'C');
    const Ref reader = receiverOf(news);
    const Ref secondReader = receiverOf(news);
    const Ref farmer = receiverOf(weather);
    // The receiver is released at once, so the notification to this channel finds nobody. The
    // session has to pass over it and still deliver those behind it.
    receiverOf(cancelled);

    // The answer to this request is sent behind the notifications on the same connection. Once it
    // is here, they have been handled too, and drain() can read without waiting.
    const Ref last = with.call("last");
    with.server.receive();
    with.server.send(notify(news, "1") + notify(cancelled, "2") + notify(weather, "3") + notify(news, "4") +
                     response(0, "done"));
    ASSERT_EQ(outcome(last), "done");

    EXPECT_TRUE(test::waitFor(reader, ipcClientNotifyReceiverReceiveAddAlertable));
    EXPECT_EQ(drain(reader), "14");
    // With a timeout of 0 this only looks at the present state: a drained receiver must not report
    // that there is something to receive.
    EXPECT_FALSE(test::waitFor(reader, ipcClientNotifyReceiverReceiveAddAlertable, 0));
    EXPECT_EQ(drain(secondReader), "14");
    EXPECT_EQ(drain(farmer), "3");
}

TEST(ClientSession, FindsAHostByName) {
    test::nameTheServer();
    Conversation with("host server.test");
    with.call("hello");
    EXPECT_EQ(with.server.receive(), request(0, "hello"));
}

TEST(ClientSession, FailsWithoutAllThatItNeedsToConnect) {
    const ScriptedServer server;
    const std::string cases[] = {
        plainTcp,
        plainTcp + "host 127.0.0.2",
        plainTcp + "host nowhere.invalid",
        plainTcp + "host 127.0.0.1 \n inStackName absent",
        plainTcp + "host 127.0.0.1 \n inFilterName absent",
        plainTcp + "host 127.0.0.1 \n inFilterName \"not a name\"",
        "transport IPC_TRANSPORT_TLS \n host 127.0.0.1",
    };
    for (const std::string& settings : cases) {
        SCOPED_TRACE(settings);
        const Ref session = openSession(server.port(), settings);
        // The request is made before the session's fate is known. It must end with an error and
        // not stay open for good.
        EXPECT_EQ(outcome(Ref(ipcClientRequestCreateCstr(session, "early", -1, nullptr, nullptr))), "(error)");
        ipc___ClientSessionActiveWait(session, nullptr);
        EXPECT_FALSE(ipcClientSessionActive(session));
    }
}

TEST(ClientSession, GivesUpAWaitOnTheAbortSignalAndClosesWhenReleased) {
    Conversation with;
    const Ref unanswered = with.call("unanswered");
    with.server.receive();

    const Ref abortSignal = pbSignalCreate();
    // Nothing else can end the wait below, as the server does not answer. The thread is declared
    // after the signal and so is joined before the signal is released.
    const std::jthread aborter(pbSignalAssert, abortSignal.get());
    ipc___ClientRequestEndWait(unanswered, abortSignal);

    // The request is still held, so this also shows that an open request does not keep the
    // connection alive. Afterwards it has still not ended.
    with.session = nullptr;
    EXPECT_TRUE(with.server.seesClose());
    EXPECT_FALSE(ipcClientRequestEnd(unanswered));
}

TEST(ClientSession, ServesManyThreadsAtOnce) {
    const auto echo = [](PbObj*, IpcServerRequest* request) {
        ipcServerRequestRespond(request, true, Ref(ipcServerRequestPayload(request)));
    };
    const Ref function = ipcFunctionCreateCstr("echo", -1, echo, nullptr);
    const Ref server = ipcServerCreate(test::localServerOptions(), nullptr);
    ASSERT_TRUE(test::waitUntilUp(server));

    const Ref session = openSession(test::defaultTcpPort, plainTcp + "host 127.0.0.1");
    // Declared after the session and the server, so that the threads are joined before either is
    // released.
    std::vector<std::jthread> callers;
    for (const char letter : {'a', 'b', 'c', 'd'}) {
        callers.emplace_back([&, letter] {
            for (size_t round = 0; round < 300; ++round) {
                // Rounds 99, 199 and 299 send 3000000 bytes, and the others as many bytes as their
                // number, so round 0 sends none. Each thread has its own letter, so an answer that
                // reaches the wrong caller shows.
                const std::string payload(round % 100 == 99 ? 3'000'000 : round, letter);
                const Ref request = ipcClientRequestCreateCstr(session, "echo", -1, pb::buffer(payload), nullptr);
                ASSERT_TRUE(outcome(request) == payload) << letter << round;
            }
        });
    }
}

}  // namespace
