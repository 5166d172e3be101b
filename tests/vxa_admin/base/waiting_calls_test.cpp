#include <ipc/ipc.h>
#include <pb/pb_store_legacy.h>
#include <pb/cxx/buffer.hpp>

#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

#include "support/store.hpp"
#include "support/wait.hpp"
#include "vxa_admin/local_server.hpp"

namespace {

/// While armed, every thread start fails, and the first only once let go: a system short of threads may take long to
/// say so, and meanwhile the start counts as one of the threads that serve.
class FailingThreadStarts {
public:
    void arm() {
        const std::scoped_lock guard(lock_);
        armed_ = true;
        firstWaits_ = false;
        firstLetGo_ = false;
    }
    void disarm() {
        const std::scoped_lock guard(lock_);
        armed_ = false;
        firstLetGo_ = true;
        changed_.notify_all();
    }
    /// Whether the start shall fail, once the first is let go.
    bool fails() {
        std::unique_lock guard(lock_);
        if (!armed_) {
            return false;
        }
        if (!firstWaits_) {
            firstWaits_ = true;
            changed_.notify_all();
            changed_.wait(guard, [&] { return firstLetGo_; });
        }
        failed_ += 1;
        changed_.notify_all();
        return true;
    }
    bool waitForTheFirst() {
        std::unique_lock guard(lock_);
        return changed_.wait_for(guard, std::chrono::milliseconds(test::patienceMs), [&] { return firstWaits_; });
    }
    /// The number of starts failed so far, with the first.
    int64_t letTheFirstFail() {
        const std::scoped_lock guard(lock_);
        firstLetGo_ = true;
        changed_.notify_all();
        return failed_ + 1;
    }
    bool waitForFailures(int64_t count) {
        std::unique_lock guard(lock_);
        return changed_.wait_for(guard, std::chrono::milliseconds(test::patienceMs), [&] { return failed_ >= count; });
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    bool armed_ = false;
    bool firstWaits_ = false;
    bool firstLetGo_ = false;
    int64_t failed_ = 0;
};

FailingThreadStarts failingStarts;

using CreateThread = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

}  // namespace

/// A sanitizer's own stands in front of the C library's, and must still see every thread that starts.
extern "C" int __interceptor_pthread_create(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*)
    __attribute__((weak));

/// Stands in front of the sanitizer's or the C library's, to fail thread starts on demand.
[[gnu::visibility("default")]] int pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                                                  void* (*function)(void*), void* argument) noexcept {
    if (failingStarts.fails()) {
        return EAGAIN;
    }
    const CreateThread next = __interceptor_pthread_create
                                  ? __interceptor_pthread_create
                                  : reinterpret_cast<CreateThread>(dlsym(RTLD_NEXT, "pthread_create"));
    return next(thread, attributes, function, argument);
}

namespace {

constexpr int64_t sessionCount = 10;

/// The threads that serve waiting calls.
size_t callThreads() {
    size_t count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream file(task.path() / "comm");
        std::string name;
        count += file >> name && name == "VXA_ADMIN_CALL";
    }
    return count;
}

/// Holds up every call that edits a system file until the scope ends or it is let go.
class SystemFilesHeld {
public:
    SystemFilesHeld() : descriptor_(open("/run/vornixad-system-files.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        EXPECT_EQ(flock(descriptor_, LOCK_EX), 0);
    }
    SystemFilesHeld(const SystemFilesHeld&) = delete;
    ~SystemFilesHeld() { letGo(); }
    void letGo() {
        if (descriptor_ >= 0) {
            close(std::exchange(descriptor_, -1));
        }
    }

private:
    int descriptor_;
};

Ref<IpcClientRequest> call(IpcClientSession* session, const char* function, PbBuffer* payload = nullptr) {
    return ipcClientRequestCreateCstr(session, function, -1, payload, nullptr);
}

/// It waits while the system files are held.
Ref<IpcClientRequest> callHeldUp(IpcClientSession* session) {
    const Ref payload = pbStoreLegacyBinaryEncodeToBuffer(test::store("newHostname held"));
    return call(session, "vxaAdminSetHostname", payload);
}

bool answered(IpcClientRequest* request) {
    return test::waitFor(request, ipcClientRequestEndAddSignalable) && !ipcClientRequestError(request);
}

/// A server in this process, with the module's functions, and clients that connect to it.
class WaitingCalls : public testing::Test {
protected:
    void SetUp() override {
        test::LocalServer local = test::startLocalServer();
        ASSERT_TRUE(local.server);
        server = std::move(local.server);
        client = std::move(local.client);
    }

    void TearDown() override { failingStarts.disarm(); }

    /// A session that has been answered once, by a function that does not wait.
    Ref<IpcClientSession> connect() const {
        Ref session = ipcClientSessionCreate(client, nullptr);
        EXPECT_TRUE(answered(call(session, "ipcVersion")));
        return session;
    }

    Ref<IpcServer> server;
    Ref<IpcClient> client;
};

TEST_F(WaitingCalls, AreServedOnlyOnTheirOwnWorkersWhileNoThreadCanBeStarted) {
    std::vector<Ref<IpcClientSession>> sessions;
    for (int64_t index = 0; index < sessionCount; ++index) {
        sessions.push_back(connect());
        ASSERT_TRUE(answered(call(sessions.back(), "vxaAdminHostname")));
    }
    ASSERT_TRUE(test::waitUntil([] { return callThreads() == 0; }));
    SystemFilesHeld held;
    std::vector<Ref<IpcClientRequest>> requests;
    requests.push_back(callHeldUp(sessions[0]));
    ASSERT_TRUE(test::waitUntil([] { return callThreads() == 1; }));

    // The thread that serves the held call takes the next session's call as well, while the start counted for that
    // one has yet to fail; and then it ends, with nothing left to serve.
    failingStarts.arm();
    requests.push_back(call(sessions[1], "vxaAdminHostname"));
    ASSERT_TRUE(failingStarts.waitForTheFirst());
    held.letGo();
    ASSERT_TRUE(test::waitUntil([] { return callThreads() == 0; }));

    // The start still counts, so the first of these calls that comes waits for a thread; the others are served by
    // their sessions' workers, as no thread starts, once the worker that the failing start holds is free.
    for (int64_t index = 2; index < sessionCount; ++index) {
        requests.push_back(call(sessions[index], "vxaAdminHostname"));
    }
    const auto othersUnanswered = [&] {
        return std::count_if(requests.begin() + 2, requests.end(),
                             [](IpcClientRequest* request) { return !ipcClientRequestEnd(request); });
    };
    EXPECT_TRUE(test::waitUntil([&] { return othersUnanswered() < sessionCount - 2; }));

    // Once the counted start has failed, the call that waited for it is not served on another session's worker, which
    // it would hold up for as long as it runs: starts are tried for it again, more often than the calls could make
    // them, and the first that succeeds serves it.
    const int64_t triesByTheCalls = 2 * sessionCount;
    EXPECT_TRUE(failingStarts.waitForFailures(failingStarts.letTheFirstFail() + triesByTheCalls))
        << "no start was tried again";
    EXPECT_GE(othersUnanswered(), 1);
    failingStarts.disarm();
    for (size_t index = 0; index < requests.size(); ++index) {
        EXPECT_TRUE(answered(requests[index])) << "call " << index;
    }
    EXPECT_TRUE(test::waitUntil([] { return callThreads() == 0; }));
}

/// Requests that wait behind each session's held call until the server's room for them is full, of requests or bytes.
struct Filling {
    const char* room;
    int64_t sessions;
    int64_t requestsEach;
    int64_t payloadBytes;
};
constexpr Filling fillings[] = {{"requests", 100, 100, 0}, {"bytes", 2, 1, 16 * 1024 * 1024}};

/// Whether a session with a call held up could queue the filling's requests behind it. Those that are refused are
/// answered at once, and so before a later request of the session.
bool queuesBehindAHeldCall(IpcClientSession* session, const Filling& filling) {
    const Ref held = callHeldUp(session);
    const Ref payload = pb::buffer(std::string(filling.payloadBytes, 'x'));
    std::vector<Ref<IpcClientRequest>> behind;
    for (int64_t count = 0; count < filling.requestsEach; ++count) {
        behind.push_back(call(session, "vxaAdminRexecServerStop", payload));
    }
    // Past the session's bound of held requests, it is refused: answered all the same, in turn.
    EXPECT_TRUE(test::waitFor(call(session, "ipcVersion"), ipcClientRequestEndAddSignalable));
    return std::none_of(behind.begin(), behind.end(),
                        [](IpcClientRequest* request) { return ipcClientRequestEnd(request); });
}

TEST_F(WaitingCalls, GiveTheServersRoomBehindCallsBackOnceTheirSessionsHaveClosed) {
    const SystemFilesHeld held;
    for (const Filling& filling : fillings) {
        SCOPED_TRACE(filling.room);
        std::vector<Ref<IpcClientSession>> sessions;
        for (int64_t index = 0; index < filling.sessions; ++index) {
            sessions.push_back(connect());
            EXPECT_TRUE(queuesBehindAHeldCall(sessions.back(), filling));
        }
        sessions.push_back(connect());
        EXPECT_FALSE(queuesBehindAHeldCall(sessions.back(), filling)) << "the room was not full";

        sessions.clear();
        EXPECT_TRUE(test::waitUntil([&] { return queuesBehindAHeldCall(Ref(connect()), filling); }));
    }
}

}  // namespace
