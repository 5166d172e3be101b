#include <unix/unix.h>

#include <pb/pb_signal.h>
#include <pb/cxx/scope.hpp>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <vector>

namespace {

bool fires(void (*add)(UnixFile*, PbAlertable*), UnixFile* file, int64_t withinMs = 10000) {
    const Ref signal = pbSignalCreate();
    const Ref alertable = pbAlertableCreateWithSignal(signal);
    add(file, alertable);
    return pbSignalWaitTimed(signal, withinMs);
}

/// A socket that listens on a port of the loopback address, which it gives.
int listenOnLoopback(sockaddr_in& address) {
    const int listening = socket(AF_INET, SOCK_STREAM, 0);
    address = {.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t length = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    EXPECT_EQ(bind(listening, generic, length) | listen(listening, 1) | getsockname(listening, generic, &length), 0);
    return listening;
}

bool connectTo(const pb::Descriptor& peer, const sockaddr_in& address) {
    return connect(peer.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

class UnixFileTest : public testing::Test {
protected:
    void SetUp() override {
        sockaddr_in address;
        listener = unixFileCreate(listenOnLoopback(address), UNIX_FILE_FLAGS_LISTENER);
        ASSERT_TRUE(connectTo(peer, address));
    }

    Ref<UnixFile> accept() {
        int accepted = -1;
        EXPECT_TRUE(fires(unixFilePollReadAddAlertable, listener) && unixFileAccept(listener, &accepted, nullptr));
        return unixFileCreate(accepted, UNIX_FILE_FLAGS_STREAM);
    }

    Ref<UnixFile> listener;
    pb::Descriptor peer{socket(AF_INET, SOCK_STREAM, 0)};
    std::vector<uint8_t> bytes = std::vector<uint8_t>(65536);
    int64_t count = -1;
    int error = 0;
};

TEST_F(UnixFileTest, ReadersAreWokenForWhatIsLeftAndForTheEndBehindIt) {
    const Ref file = accept();
    ASSERT_EQ(write(peer.get(), "abcdef", 6), 6);
    peer = {};
    for (const int64_t expected : {4, 2, 0}) {
        ASSERT_TRUE(fires(unixFilePollReadAddAlertable, file));
        ASSERT_TRUE(unixFileRecv(file, bytes.data(), 4, &count, &error));
        EXPECT_EQ(count, expected);
    }
    EXPECT_FALSE(unixFilePollError(file));
}

TEST_F(UnixFileTest, ABlockedWriterIsWokenWhenThePeerReads) {
    const Ref file = accept();
    int64_t sent = 0;
    for (; unixFileSend(file, bytes.data(), std::ssize(bytes), &count, &error); sent += count) {
    }
    EXPECT_EQ(error, EAGAIN);
    for (; sent > 0; sent -= count) {
        ASSERT_GT(count = read(peer.get(), bytes.data(), bytes.size()), 0);
    }
    EXPECT_TRUE(fires(unixFilePollWriteAddAlertable, file));
    EXPECT_TRUE(unixFilePollWrite(file));
}

TEST_F(UnixFileTest, AResetIsAnErrorThatStaysToBeReadAndRaisesNoSignal) {
    const Ref file = accept();
    const Ref failed = pbSignalCreate();
    const Ref signalable = pbSignalableCreateWithSignal(failed);
    unixFilePollErrorAddSignalable(file, signalable);
    const linger reset = {.l_onoff = 1, .l_linger = 0};
    setsockopt(peer.get(), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    peer = {};

    ASSERT_TRUE(pbSignalWaitTimed(failed, 10000));
    EXPECT_TRUE(unixFilePollError(file));
    for (const int expected : {ECONNRESET, EPIPE}) {
        EXPECT_FALSE(unixFileSend(file, bytes.data(), 1, &count, &error));
        EXPECT_EQ(error, expected);
    }
}

TEST_F(UnixFileTest, AResetWakesTheBlockedReaderAndWriterAlike) {
    const Ref file = accept();
    while (unixFileSend(file, bytes.data(), std::ssize(bytes), &count, &error)) {
    }
    ASSERT_EQ(error, EAGAIN);
    ASSERT_FALSE(fires(unixFilePollReadAddAlertable, file, 0));
    ASSERT_FALSE(fires(unixFilePollWriteAddAlertable, file, 0));
    const linger reset = {.l_onoff = 1, .l_linger = 0};
    setsockopt(peer.get(), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    peer = {};

    EXPECT_TRUE(fires(unixFilePollReadAddAlertable, file));
    EXPECT_TRUE(fires(unixFilePollWriteAddAlertable, file));
}

TEST_F(UnixFileTest, AListenerOutOfDescriptorsPausesAndRecovers) {
    ASSERT_TRUE(fires(unixFilePollReadAddAlertable, listener));
    rlimit limit;
    getrlimit(RLIMIT_NOFILE, &limit);
    const rlimit none = {0, limit.rlim_max};
    int accepted;
    setrlimit(RLIMIT_NOFILE, &none);
    const bool succeeded = unixFileAccept(listener, &accepted, &error);
    const bool readyAtOnce = fires(unixFilePollReadAddAlertable, listener, 0);
    setrlimit(RLIMIT_NOFILE, &limit);

    EXPECT_FALSE(succeeded);
    EXPECT_EQ(error, EMFILE);
    EXPECT_FALSE(readyAtOnce);
    EXPECT_TRUE(accept());
}

TEST_F(UnixFileTest, AListenerAtTheLimitTurnsEachConnectionAwayAtOnceAndServesOnceThereIsRoom) {
    rlimit limit;
    getrlimit(RLIMIT_NOFILE, &limit);
    const timeval patience = {.tv_sec = 10, .tv_usec = 0};

    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(fires(unixFilePollReadAddAlertable, listener));
        const int lowestFree = dup(0);
        close(lowestFree);
        const rlimit reached = {static_cast<rlim_t>(lowestFree), limit.rlim_max};
        setrlimit(RLIMIT_NOFILE, &reached);
        int accepted;
        const bool succeeded = unixFileAccept(listener, &accepted, &error);
        setrlimit(RLIMIT_NOFILE, &limit);

        EXPECT_FALSE(succeeded);
        EXPECT_EQ(error, EMFILE);
        setsockopt(peer.get(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        EXPECT_EQ(read(peer.get(), bytes.data(), 1), 0) << "round " << round;

        sockaddr_in address;
        socklen_t length = sizeof address;
        getsockname(unixFileDescriptor(listener), reinterpret_cast<sockaddr*>(&address), &length);
        // Closed first, so that its number is taken again, and no gap opens below the reserve.
        peer = {};
        peer = pb::Descriptor(socket(AF_INET, SOCK_STREAM, 0));
        ASSERT_TRUE(connectTo(peer, address));
    }
    EXPECT_TRUE(accept());
}

// Another thread may take the descriptor that the reserve gives up for a moment; here the listener is made when
// there is none for its reserve.
TEST_F(UnixFileTest, AListenerWithoutItsReserveTakesItBackBeforeItServesWithTheLastDescriptor) {
    rlimit limit;
    getrlimit(RLIMIT_NOFILE, &limit);
    sockaddr_in address;
    const int listening = listenOnLoopback(address);
    const pb::Descriptor newcomer(socket(AF_INET, SOCK_STREAM, 0)), later(socket(AF_INET, SOCK_STREAM, 0));
    const int lowestFree = dup(0);
    close(lowestFree);
    const rlimit none = {static_cast<rlim_t>(lowestFree), limit.rlim_max};
    const rlimit one = {static_cast<rlim_t>(lowestFree + 1), limit.rlim_max};
    setrlimit(RLIMIT_NOFILE, &none);
    const Ref bare = unixFileCreate(listening, UNIX_FILE_FLAGS_LISTENER);
    setrlimit(RLIMIT_NOFILE, &one);
    ASSERT_TRUE(connectTo(newcomer, address));
    const bool announced = fires(unixFilePollReadAddAlertable, bare);
    int accepted;
    const pb::Descriptor served(unixFileAccept(bare, &accepted, &error) ? accepted : -1);
    setrlimit(RLIMIT_NOFILE, &limit);

    ASSERT_TRUE(announced);
    EXPECT_FALSE(served) << "served with the reserve's descriptor";
    EXPECT_EQ(error, EMFILE);
    const timeval patience = {.tv_sec = 10, .tv_usec = 0};
    setsockopt(newcomer.get(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    EXPECT_EQ(read(newcomer.get(), bytes.data(), 1), 0);
    ASSERT_TRUE(connectTo(later, address));
    EXPECT_TRUE(fires(unixFilePollReadAddAlertable, bare) && unixFileAccept(bare, &accepted, nullptr));
    close(accepted);
}

}  // namespace
