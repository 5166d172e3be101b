/*
 * Drives a real server on loopback from a bare client connection and compares the answers with the
 * expected bytes. The fixture registers "testKeep", whose handler stores each request for the test
 * to answer or drop later, and "testEcho", which answers at once with the payload. From a kept
 * request a test reaches the session, and with it notifications, stored values and the end of the
 * connection. The tests cover the order of answers, holding back when the client does not read,
 * and what happens to requests and values once a side has gone.
 */
#include <ipc/ipc_server_session.h>

#include <pb/pb_exec.h>
#include <ipc/cxx/functions.hpp>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/lock.hpp>
#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <random>
#include <thread>

#include "local_server.hpp"
#include "support/abort.hpp"
#include "support/wait.hpp"

namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

/// The requests that "testKeep" has got.
struct KeptRequests : pb::Object<KeptRequests> {
    static constexpr char sortName[] = "TEST___KEPT_REQUESTS";

    // Guards the requests, which keep() adds while a test polls and takes them.
    pb::Lock lock;
    std::deque<Ref<IpcServerRequest>> requests;

    size_t count() {
        const pb::LockGuard guard(&lock);
        return requests.size();
    }

    Ref<IpcServerRequest> take() {
        // Waits before taking the lock, since count() locks for itself and keep() needs the lock
        // to add a request.
        EXPECT_TRUE(test::waitUntil([&] { return count() > 0; }));
        const pb::LockGuard guard(&lock);
        // If the wait above timed out, at() throws here instead of reading from an empty queue.
        Ref request = std::move(requests.at(0));
        requests.pop_front();
        return request;
    }
};

void keep(PbObj* closure, IpcServerRequest* request) {
    KeptRequests* kept = pb::as<KeptRequests>(closure);
    const pb::LockGuard guard(&kept->lock);
    // Holding the request leaves it open: it is answered when a test responds to it or lets go of
    // the last reference.
    kept->requests.emplace_back(request);
}

/// How many requests "testTakeTime" has got in each run, and how long it takes for each.
struct RunsOfRequests : pb::Object<RunsOfRequests> {
    static constexpr char sortName[] = "TEST___RUNS_OF_REQUESTS";

    std::chrono::milliseconds cost{};
    pb::Lock lock;
    std::map<int64_t, size_t> requestsByRun;  ///< By the timestamp at which the run started.
};

void takeTime(PbObj* closure, IpcServerRequest* request) {
    RunsOfRequests* runs = pb::as<RunsOfRequests>(closure);
    {
        const pb::LockGuard guard(&runs->lock);
        // A new key starts at zero, so the first request of a run makes it 1.
        ++runs->requestsByRun[pbTimestamp()];
    }
    // Sleeps outside the lock and answers last, so a client that has an answer knows that its
    // request has been counted.
    std::this_thread::sleep_for(runs->cost);
    ipcServerRequestRespond(request, true, nullptr);
}

/// Counts itself out as it is freed.
struct Counted : pb::Object<Counted> {
    static constexpr char sortName[] = "TEST___COUNTED";

    explicit Counted(std::atomic<int>* freed) : freed(freed) {}
    ~Counted() { *freed += 1; }

    // Belongs to the test and must outlive this object, whose destructor writes to it.
    std::atomic<int>* const freed;
};

void echo(PbObj*, IpcServerRequest* request) {
    ipcServerRequestRespond(request, true, Ref(ipcServerRequestPayload(request)));
}

class ServerSession : public testing::Test {
protected:
    void SetUp() override {
        // A client that connects before the server listens would be refused; the assertion also
        // keeps the test body from running without a server.
        ASSERT_TRUE(test::waitUntilUp(server_));
        client_ = test::openChannel();
    }

    // Sends a request through the client and returns once its handler has stored it, so requests
    // made one after another also reach the server in that order.
    Ref<IpcServerRequest> makeRequest(int64_t number = 0) {
        test::sendMessage(client_, test::requestMessage(number, "testKeep"));
        return kept_->take();
    }

    // The order of these members matters. The handler's closure must exist before the function
    // that uses it, and both functions before the server takes requests. Destruction runs the
    // other way: the client goes first, then the server, then the functions.
    const Ref<KeptRequests> kept_ = pb::make<KeptRequests>();
    const Ref<IpcFunction> keep_ = ipcFunctionCreateCstr("testKeep", -1, keep, kept_.obj());
    Ref<IpcFunction> echo_ = ipcFunctionCreateCstr("testEcho", -1, echo, nullptr);
    Ref<IpcServer> server_ = ipcServerCreate(test::localServerOptions(), nullptr);
    Ref<IpcTransportChannel> client_;
};

TEST_F(ServerSession, SendsAnswersAndNotificationsInTheOrderTheyAreGiven) {
    Ref dropped = makeRequest(1);
    const Ref refused = makeRequest(2);
    const Ref bare = makeRequest(3);
    // The number is the client's own affair: two open requests may share one, and each still gets
    // its own answer.
    const Ref full = makeRequest(3);
    const Ref session = ipcServerRequestSession(full);
    const Ref channel = pbIdentifierCreate();
    // Each notification starts with 4, followed by the channel's text, whose length of 32 is the
    // hex 20 here.
    const std::string notify = "\4\1\x20" + pb::utf8(Ref(pbIdentifierString(channel)));

    ipcServerSessionSendNotify(session, channel, pb::buffer("news"));
    ipcServerRequestRespond(full, true, pb::buffer("yes"));
    ipcServerRequestRespond(bare, true, nullptr);
    ipcServerSessionSendNotify(session, channel, nullptr);
    ipcServerRequestRespond(refused, false, nullptr);
    // Letting go of an unanswered request refuses it, which is why "\3\1\1" comes last.
    dropped = nullptr;

    // "\2\1\3\1\3yes" reads as success, number 3 in one byte, then a payload of length 3, also in
    // one byte. Without a payload a single zero follows the number, and a refusal starts with 3
    // and ends after the number. The s suffix is needed because a plain literal would be cut at
    // its first zero byte.
    for (const std::string& expected :
         {notify + "\1\4news", "\2\1\3\1\3yes"s, "\2\1\3\0"s, notify + '\0', "\3\1\2"s, "\3\1\1"s}) {
        EXPECT_EQ(test::receiveMessage(client_), expected);
    }
}

TEST_F(ServerSession, EchoesPipelinedPayloadsOfEverySize) {
    // Seeded by default, so each run of the test sends the same bytes.
    std::mt19937 random;
    std::vector<std::string> payloads;
    // Sizes at and around powers of two, with small payloads behind large ones, so that an answer
    // sent out of turn would show up.
    for (const size_t size : {1, 255, 16'370, 16'384, 3, 65'536, 262'144, 262'145, 262'145, 9, 5'000'000, 70}) {
        std::string& payload = payloads.emplace_back(size, '\0');
        // Passed by reference, so the generator moves on; a copy would begin each payload with the
        // same bytes.
        std::generate(payload.begin(), payload.end(), std::ref(random));
        test::sendMessage(client_, test::requestMessage(0, "testEcho", payload));
    }
    for (const std::string& payload : payloads) {
        const std::string answer = test::receiveMessage(client_);
        // The 6 bytes are the most a header takes here: one for success, one for number 0, one for
        // the count of length bytes and up to three for the length, as 5,000,000 is below 2^24.
        EXPECT_TRUE(answer.starts_with("\2\0"s) && answer.ends_with(payload) && answer.size() <= payload.size() + 6)
            << payload.size();
    }
}

TEST_F(ServerSession, AnswersPipelinedRequestsInOrderInRunsThatMakeWayOnceTheyLastAWhile) {
    const struct {
        std::chrono::milliseconds cost;
        int requests;
        size_t maxInARun;
    } cases[] = {
        // Many runs, each of which must be followed by the next, in order. Runs that start in one millisecond are not
        // told apart here, so only the answers count.
        {0ms, 250, 250},
        {3ms, 20, 1},  // longer than a run goes on taking requests
    };
    for (const auto& [cost, requests, maxInARun] : cases) {
        SCOPED_TRACE(cost.count());
        const Ref runs = pb::make<RunsOfRequests>();
        runs->cost = cost;
        // Released at the end of each case, which frees the name for the next one.
        const Ref function = ipcFunctionCreateCstr("testTakeTime", -1, takeTime, runs.obj());
        for (int number = 1; number <= requests; ++number) {
            test::sendMessage(client_, test::requestMessage(number, "testTakeTime"));
        }
        for (int number = 1; number <= requests; ++number) {
            // The number goes into one byte, so a case may have at most 255 requests.
            ASSERT_EQ(test::receiveMessage(client_), "\2\1"s + static_cast<char>(number) + '\0');
        }
        // Every answer has arrived by now, and each was sent after its request was counted, so the
        // counts are final.
        const pb::LockGuard guard(&runs->lock);
        for (const auto& [run, count] : runs->requestsByRun) {
            EXPECT_LE(count, maxInARun) << "in the run that started at " << run;
        }
    }
}

TEST_F(ServerSession, StopsServingAClientThatDoesNotReadUntilItDoes) {
    constexpr int echoCount = 64;
    // 64 echoes of 1 MiB each make 64 MiB of answers, meant to be more than the connection takes
    // in while the client reads nothing.
    const std::string request = test::requestMessage(0, "testEcho", std::string(1 << 20, 'x'));
    for (int index = 0; index < echoCount; ++index) {
        test::sendMessage(client_, request);
    }
    test::sendMessage(client_, test::requestMessage(0, "testKeep"));
    // The last request waits behind the echoes on the same connection, so its handler must not run
    // while their answers are stuck.
    EXPECT_FALSE(test::waitUntil([&] { return kept_->count() > 0; }, 1000));

    for (int index = 0; index < echoCount; ++index) {
        // Reading makes room again. Each answer is longer than its payload because of the header.
        ASSERT_GT(test::receiveMessage(client_).size(), 1 << 20);
    }
    EXPECT_TRUE(kept_->take());
}

TEST_F(ServerSession, RefusesAFunctionWhoseHandleIsGone) {
    // This was the sole handle, so the name leaves the table, and the request gets a refusal
    // instead of silence.
    echo_ = nullptr;
    test::sendMessage(client_, test::requestMessage(0, "testEcho"));
    EXPECT_EQ(test::receiveMessage(client_), "\3\0"s);
}

TEST_F(ServerSession, EndsWithoutErrorWhenTheClientCloses) {
    const Ref request = makeRequest();
    const Ref session = ipcServerRequestSession(request);
    client_ = nullptr;
    ASSERT_TRUE(test::waitFor(session, ipcServerSessionEndAddSignalable));
    EXPECT_FALSE(ipcServerSessionError(session));
    // Answering after the end has nobody to reach, but must still be allowed.
    ipcServerRequestRespond(request, true, nullptr);
}

TEST_F(ServerSession, ClosesItsConnectionWithTheServerThoughARequestIsKept) {
    const Ref request = makeRequest();
    // The kept request holds on to its session, but that must not keep the connection open once
    // the server is released.
    server_ = nullptr;
    EXPECT_EQ(test::receiveMessage(client_), "(end)");
    // Unlike a close by the client, the end of the server counts as an error of the session.
    EXPECT_TRUE(ipcServerSessionError(Ref(ipcServerRequestSession(request))));
}

TEST_F(ServerSession, KeepsValuesForItsOwnConnection) {
    // The request is let go at once, which refuses it on the wire; the handle to the session stays
    // usable without it.
    const Ref session = ipcServerRequestSession(makeRequest());
    const Ref other = test::openChannel();
    test::sendMessage(other, test::requestMessage(0, "testKeep"));
    const Ref otherSession = ipcServerRequestSession(kept_->take());

    const Ref value = pb::string("second");
    // Each call makes a new string for the key, so keys have to match by value and not by object.
    ipcServerSessionSetKey(session, pb::string("key").obj(), pb::string("first").obj());
    ipcServerSessionSetKey(session, pb::string("key").obj(), value.obj());
    EXPECT_EQ(Ref(ipcServerSessionKey(session, pb::string("key").obj())), value.obj());
    EXPECT_FALSE(ipcServerSessionHasKey(otherSession, pb::string("key").obj()));

    // Freeing this value answers on the session.
    ipcServerSessionSetKey(session, pb::string("key").obj(), makeRequest().obj());
    ipcServerSessionDelKey(session, pb::string("key").obj());
    EXPECT_FALSE(ipcServerSessionHasKey(session, pb::string("key").obj()));
}

TEST_F(ServerSession, LetsGoOfItsValuesAtItsEndWhileARequestStillHoldsIt) {
    const Ref request = makeRequest();
    const Ref session = ipcServerRequestSession(request);
    const Ref key = pb::string("key");
    std::atomic<int> freed = 0;
    // The temporary handle is gone after this line, which leaves the session as the one holder of
    // the value.
    ipcServerSessionSetKey(session, key.obj(), Ref(pb::make<Counted>(&freed)).obj());
    // Freeing this value answers on the session, and so must come outside its lock.
    ipcServerSessionSetKey(session, pb::string("request").obj(), makeRequest(1).obj());

    client_ = nullptr;
    ASSERT_TRUE(test::waitFor(session, ipcServerSessionEndAddSignalable));
    // Waits, since the values may be released a little after the end is signalled.
    EXPECT_TRUE(test::waitUntil([&] { return freed == 1; }));
    EXPECT_FALSE(ipcServerSessionHasKey(session, key.obj()));

    // What the running request looks up or sets from now on is not kept.
    ipcServerSessionSetKey(session, key.obj(), Ref(pb::make<Counted>(&freed)).obj());
    // Checked without waiting: the ended session does not keep the value, so it is freed with the
    // temporary handle in the line above.
    EXPECT_EQ(freed, 2);
    EXPECT_FALSE(ipcServerSessionHasKey(session, key.obj()));
    ipcServerRequestRespond(request, true, nullptr);
}

/// A death test starts the program anew, so only the dying one may take the port.
TEST(ServerRequest, AbortsAtAMisusedAnswer) {
    const auto serveOnceWith = [](IpcFunctionFunc handler) {
        const Ref function = ipcFunctionCreateCstr("testMisuse", -1, handler, nullptr);
        const Ref server = ipcServerCreate(test::localServerOptions(), nullptr);
        test::waitUntilUp(server);
        const Ref client = test::openChannel();
        test::sendMessage(client, test::requestMessage(0, "testMisuse"));
        // Keeps the process alive until the handler has run into the abort; returning early would
        // tear the server down first.
        test::receiveMessage(client);
    };
    EXPECT_ABORT(serveOnceWith([](PbObj*, IpcServerRequest* request) {
                     echo(nullptr, request);
                     echo(nullptr, request);
                 }),
                 "!req->extResponded");
    EXPECT_ABORT(serveOnceWith([](PbObj*, IpcServerRequest* request) {
                     // A payload may go with success but not with a refusal.
                     ipcServerRequestRespond(request, false, pb::buffer("why"));
                 }),
                 "success || !optionalPayload");
}

}  // namespace
