/*
 * Tests TCP channels over loopback, from bulk transfer to what is left after the runtime shuts
 * down. Mostly a plain socket plays one end and is driven by system calls, while the channel at
 * the other end is watched through its own functions. Sends and receives take what they can and
 * return a count, so progress is awaited through alertables and signalables, either on the one
 * barrier in exchange or through the wait helpers. The unload test stops and restarts the runtime
 * that all tests here share, so it keeps its channels in an inner block that ends before the
 * shut-down.
 */
#include <in/in_tcp_channel.h>
#include <in/in_tcp_channel_peer.h>

#include <pb/pb_barrier.h>
#include <pb/pb_random.h>
#include <pb/cxx/buffer.hpp>

#include <dirent.h>
#include <gtest/gtest.h>

#include <ctime>
#include <future>

#include "in/support/stack.hpp"
#include "in/support/tcp.hpp"
#include "support/command.hpp"
#include "support/runtime.hpp"
#include "support/wait.hpp"

namespace {

#ifdef __SANITIZE_THREAD__
constexpr int64_t transferSize = 16 << 20;  // Each byte costs several times as much here.
#else
// Far more than the 128 KiB receive buffer that slowEcho asks for, so the data has to go out in
// many partial sends.
constexpr int64_t transferSize = 64 << 20;
#endif

/// Echoes through a small window and with pauses, so that the other end's sends are cut short all the time.
constexpr char slowEcho[] = R"(
import socket, sys, time
with socket.create_connection((sys.argv[1], sys.argv[2])) as peer:
    peer.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 1 << 17)
    for count, block in enumerate(iter(lambda: peer.recv(30011), b"")):
        peer.sendall(block)
        if count % 100 == 0:
            time.sleep(0.01)
)";

/// Sends everything, terminates, and gives what has arrived by the end. Only alerts and the end wake it.
std::string exchange(InTcpChannel* channel, PbBuffer* outgoing) {
    const Ref woken = pbBarrierCreate(true);
    const Ref alertable = pbAlertableCreateWithBarrier(woken);
    const Ref signalable = pbSignalableCreateWithBarrier(woken);
    std::string incoming;
    int64_t unsent = pbBufferLength(outgoing);
    do {
        // The barrier is blocked before sending and receiving. Blocked afterwards, it could
        // swallow an alert for bytes that came in between, and the loop would sleep until its
        // patience ran out.
        pbBarrierBlock(woken);
        if (unsent > 0) {
            // The offset is the count already accepted. If 4 of 10 bytes were taken, unsent is 6
            // and the next call starts at 10 - 6 = 4.
            unsent -= inTcpChannelSend(channel, outgoing, pbBufferLength(outgoing) - unsent, unsent);
            if (unsent > 0) {
                inTcpChannelSendAddAlertable(channel, alertable);
            } else {
                // Reached once, as unsent stays 0 from then on. It ends only the sending
                // direction: the echo sees the end of its input, returns the rest and closes,
                // which in turn ends this channel.
                inTcpChannelTerminate(channel);
            }
        }
        Ref block = pbBufferCreate();
        // Even without a limit of the caller's, one call is expected to give at most 1 MiB, so a
        // large transfer needs many passes.
        EXPECT_LE(inTcpChannelReceive(channel, block.slot(), -1), 1 << 20);
        incoming += pb::byteText(block);
        inTcpChannelReceiveAddAlertable(channel, alertable);
        inTcpChannelEndAddSignalable(channel, signalable);
    } while (pbBarrierPassTimed(woken, test::patienceMs) && !inTcpChannelEnd(channel));
    // After a timeout this is only what came so far, so the caller's comparison fails instead of
    // the test hanging.
    return incoming;
}

/// A listener whose queue is full, so that connects to it stay under way.
class BusyListener {
public:
    explicit BusyListener(int64_t port) : address(test::tcpAddress("127.0.0.1", port)) {
        sockaddr_storage local;
        socklen_t length;
        in___TcpAddressConvertToSockaddr(address, &local, &length);
        EXPECT_EQ(bind(socket_.get(), reinterpret_cast<sockaddr*>(&local), length), 0);
        // With a backlog of 0 Linux still queues one connection. The one made below takes that
        // place, and later connects get no answer while it stays there.
        EXPECT_EQ(listen(socket_.get(), 0), 0);
        queued_ = test::connectSocket(address);
    }

    // Taking the queued connection out frees its place, so a waiting connect gets through when the
    // kernel next repeats its request.
    void makeRoom() { close(accept(socket_.get(), nullptr, nullptr)); }
    // With the listening socket closed, the next repeated request is answered by a reset, which
    // the connecting side sees as a refusal.
    void refuse() { socket_ = {}; }

    const Ref<InTcpAddress> address;

private:
    pb::Descriptor socket_{socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)};
    pb::Descriptor queued_;
};

// The count includes the entries for the directory and its parent and the descriptor that opendir
// itself holds. This surplus is the same on each call, so compare two counts and do not read one
// as an exact number.
int openDescriptors() {
    const std::unique_ptr<DIR, pb::FreeWith<closedir>> directory(opendir("/proc/self/fd"));
    int count = 0;
    while (readdir(directory.get())) {
        ++count;
    }
    return count;
}

// Holds one established connection with a plain socket as the remote end. The members depend on
// their order: the listener must exist before remote connects, and remote must have connected
// before acceptNext can give the channel.
class TcpChannel : public testing::Test {
protected:
    const Ref<InStack> stack = test::loopbackStack();
    const Ref<InTcpChannelListener> listener = test::tryListen(stack);
    pb::Descriptor remote = test::connectSocket(test::addressOf(listener));
    const Ref<InTcpChannel> channel = test::acceptNext(listener);

    void resetByRemote() {
        // A linger time of zero makes close send a reset instead of an orderly end.
        const linger atOnce = {.l_onoff = 1, .l_linger = 0};
        setsockopt(remote.get(), SOL_SOCKET, SO_LINGER, &atOnce, sizeof atOnce);
        remote = {};
    }

    // Gives 1 if the channel took the byte and 0 if it did not.
    int64_t sendByte() { return inTcpChannelSend(channel, pb::buffer("x"), 0, 1); }
};

TEST(TcpTransfer, CarriesBulkEachWayAgainstASlowPeer) {
    // Random bytes make lost, repeated or swapped blocks show up in the comparison.
    Ref data = pbBufferCreate();
    pbRandom(data.slot(), transferSize);
    for (const std::string address : {"127.0.0.1", "::1"}) {
        SCOPED_TRACE(address);
        const Ref listener = test::tryListen(test::stack("address " + address));
        ASSERT_TRUE(listener);
        const std::vector<std::string> command = {"python3", "-c", slowEcho, address,
                                                  std::to_string(test::portOf(listener))};
        // Declared before the channel and so destroyed after it: the future's destructor then
        // waits for the command to finish.
        const std::future peer = std::async(std::launch::async, test::outputOf, command);
        const Ref channel = test::acceptNext(listener);
        ASSERT_TRUE(channel);

        // Compared inside EXPECT_TRUE so that a mismatch does not print megabytes of random bytes.
        EXPECT_TRUE(exchange(channel, data) == pb::byteText(data));
        EXPECT_TRUE(inTcpChannelEnd(channel));
        EXPECT_FALSE(inTcpChannelError(channel));
    }
}

TEST_F(TcpChannel, ReceivesNoMoreThanItIsAskedFor) {
    Ref buffer = pb::buffer(">");
    EXPECT_EQ(inTcpChannelReceive(channel, buffer.slot(), 4096), 0);
    ASSERT_EQ(write(remote.get(), "0123456789abc", 13), 13);
    ASSERT_TRUE(test::waitFor(channel, inTcpChannelReceiveAddAlertable));

    // A socket read of zero bytes returns 0, just as one at the end of the stream does. The
    // channel must not take the one for the other.
    EXPECT_EQ(inTcpChannelReceive(channel, buffer.slot(), 0), 0);
    EXPECT_FALSE(inTcpChannelEnd(channel));
    EXPECT_EQ(inTcpChannelReceive(channel, buffer.slot(), 10), 10);
    EXPECT_EQ(pb::byteText(buffer), ">0123456789");
    // No new bytes arrive here, so the alert has to come from what the last receive left behind.
    EXPECT_TRUE(test::waitFor(channel, inTcpChannelReceiveAddAlertable)) << "three bytes are left";
}

TEST_F(TcpChannel, TheKernelCountsTheBytesThatHaveComeReadOrNot) {
    const Ref peer = inTcpChannelPeer(channel);
    EXPECT_EQ(in___TcpChannelPeerBytesReceived(peer), 0);
    ASSERT_EQ(write(remote.get(), "0123456789abc", 13), 13);
    ASSERT_TRUE(test::waitFor(channel, inTcpChannelReceiveAddAlertable));
    EXPECT_EQ(in___TcpChannelPeerBytesReceived(peer), 13);
    Ref buffer = pbBufferCreate();
    EXPECT_EQ(inTcpChannelReceive(channel, buffer.slot(), 10), 10);
    EXPECT_EQ(in___TcpChannelPeerBytesReceived(peer), 13);
}

TEST_F(TcpChannel, AnOrderlyCloseEndsWithoutErrorAfterTheLastByte) {
    ASSERT_EQ(write(remote.get(), "bye", 3), 3);
    remote = {};
    EXPECT_EQ(test::receiveAll(channel), "bye");
    EXPECT_TRUE(test::waitFor(channel, inTcpChannelEndAddSignalable));
    // After an orderly end a send takes nothing, yet this alone does not turn into an error.
    EXPECT_EQ(sendByte(), 0);
    EXPECT_FALSE(inTcpChannelError(channel));
}

TEST_F(TcpChannel, AResetFailsTheReceive) {
    resetByRemote();
    EXPECT_EQ(test::receiveAll(channel), "");
    EXPECT_TRUE(inTcpChannelError(channel));
    EXPECT_TRUE(test::waitFor(channel, inTcpChannelErrorAddSignalable));
}

TEST_F(TcpChannel, SendingToAClosedRemoteFailsWithoutSigpipe) {
    remote = {};
    // The first byte may still be accepted, since the kernel learns of the closed remote only from
    // the reset that answers it. A SIGPIPE would by default kill the whole test process at this
    // point.
    EXPECT_TRUE(test::waitUntil([&] { return sendByte() == 0; }));
    EXPECT_TRUE(inTcpChannelError(channel));
    EXPECT_TRUE(inTcpChannelEnd(channel));
}

TEST_F(TcpChannel, IdleAndConnectingChannelsUseNoCpu) {
    const BusyListener busy(4000);
    const Ref connecting = test::tryConnect(stack, busy.address);
    Ref buffer = pbBufferCreate();
    inTcpChannelReceive(channel, buffer.slot(), -1);

    const std::clock_t before = std::clock();
    EXPECT_FALSE(test::waitFor(channel, inTcpChannelReceiveAddAlertable, 300));
    // std::clock adds up the processor time of all threads. Waiting takes 300 ms of real time, of
    // which at most 50 ms may be spent computing; a thread that polled without sleeping would use
    // far more.
    EXPECT_LT(std::clock() - before, CLOCKS_PER_SEC / 20);
}

TEST(TcpConnect, ReportsAnOutcomeThatComesLater) {
    const Ref stack = test::loopbackStack();
    BusyListener accepting(4001);
    BusyListener refusing(4002);
    const Ref accepted = test::tryConnect(stack, accepting.address);
    const Ref refused = test::tryConnect(stack, refusing.address);
    // Here 0 means not yet: before the channel is active nothing is accepted, and the caller has
    // to send again later.
    EXPECT_EQ(inTcpChannelSend(accepted, pb::buffer("early"), 0, 5), 0);
    EXPECT_FALSE(inTcpChannelActive(accepted) || inTcpChannelEnd(accepted) || inTcpChannelEnd(refused));

    accepting.makeRoom();
    refusing.refuse();
    EXPECT_TRUE(test::waitFor(accepted, inTcpChannelActiveAddSignalable));
    EXPECT_FALSE(inTcpChannelEnd(accepted));
    EXPECT_TRUE(test::waitFor(refused, inTcpChannelEndAddSignalable));
    EXPECT_TRUE(inTcpChannelError(refused));
    EXPECT_FALSE(inTcpChannelActive(refused));
}

TEST(TcpUnload, LeavesNothingBehindChannelsThatWereJustReleased) {
    // Channels that earlier tests released may still be closing their descriptors; a shut-down waits for them.
    pbRuntimeShutdown();
    test::startRuntime(test::defaultRuntimeFlags(), "in");
    // Counted with the runtime running, so that the descriptors it needs for itself are in both
    // counts.
    const int before = openDescriptors();
    {
        const Ref stack = test::loopbackStack();
        const Ref listener = test::tryListen(stack);
        const BusyListener busy(4003);
        // Declared last and so released first, while the stack and both listeners still exist.
        // Each round adds a channel that cannot finish connecting, one that can, and an accepted
        // one.
        std::vector<Ref<InTcpChannel>> channels;
        for (int round = 0; round < 20; ++round) {
            channels.push_back(test::tryConnect(stack, busy.address));
            channels.push_back(test::tryConnect(stack, test::addressOf(listener)));
            channels.push_back(test::acceptNext(listener));
        }
    }
    pbRuntimeShutdown();
    EXPECT_EQ(pbModule()->sorts, 0);
    // The runtime is needed again for an equal comparison and for the tests that follow.
    test::startRuntime(test::defaultRuntimeFlags(), "in");
    EXPECT_EQ(openDescriptors(), before);
}

}  // namespace
