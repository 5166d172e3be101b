/*
 * Checks how a channel frames messages on a TCP connection, with a scripted peer at the other end
 * that sends and receives raw bytes. Covered are the length header, the frame limit, the end of
 * the stream, reading ahead and a failed connection.
 */
#include <ipc/ipc_transport_channel.h>

#include <gtest/gtest.h>

#include <thread>

#include "ipc/client/scripted_server.hpp"
#include "ipc/server/local_server.hpp"
#include "support/wait.hpp"

namespace {

using namespace std::string_literals;

TEST(TransportChannel, WritesMessagesInOrderWithTheShortestLength) {
    test::ScriptedServer peer;
    const Ref channel = test::openChannel(peer.port());
    // 255 is the greatest length that fits into one byte.
    for (const std::string& message : {"first"s, std::string(255, 'x'), "last"s}) {
        test::sendMessage(channel, message);
    }
    EXPECT_EQ(peer.receive(), "first");
    EXPECT_EQ(peer.receive(), std::string(255, 'x'));
    EXPECT_EQ(peer.receive(), "last");
    EXPECT_TRUE(ipcTransportChannelActive(channel));
}

TEST(TransportChannel, KeepsWhatArrivedBeforeTheEnd) {
    // A frame starts with the count of its length bytes, then the length, highest byte first, then
    // the message: "\2\0\3you" is valid though one length byte would do. A frame cut off by the
    // end is dropped without error, but a count of 9 or an oversized length is an error. The limit
    // covers the header too: with 5, "\1\3yes" just fits, while "\1\4" announces 6 bytes.
    const struct {
        int64_t maxFrameSize;
        std::string bytes;
        std::vector<std::string> messages;
        bool error;
    } cases[] = {
        {-1, "\0\1\2hi\2\0\3you\1\0"s, {"", "hi", "you", ""}, false},
        {-1, "\1\2hi\1\5cut"s, {"hi"}, false},
        {-1, "\7\xff\xff\xff\xff\xff\xff\xff-only announced"s, {}, false},
        {-1, "\1\2hi\x09\1\2no"s, {"hi"}, true},
        {-1, "\x08\x80\0\0\0\0\0\0\0"s, {}, true},
        {-1, "\x08\x7f\xff\xff\xff\xff\xff\xff\xff"s, {}, true},
        {5, "\1\3yes\1\4"s, {"yes"}, true},
        {5, "\4\0\0\0\0\5"s, {""}, true},
        {0, "\0"s, {}, true},
    };
    for (const auto& [maxFrameSize, bytes, messages, error] : cases) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        test::ScriptedServer peer;
        const Ref channel = test::openChannel(peer.port(), "127.0.0.1", maxFrameSize);
        peer.send(bytes);
        peer.close();

        // The end is reached before anything is taken, so the messages below must have been kept.
        ASSERT_TRUE(test::waitFor(channel, ipcTransportChannelEndAddSignalable));
        EXPECT_EQ(ipcTransportChannelError(channel), error);
        for (const std::string& message : messages) {
            EXPECT_EQ(test::receiveMessage(channel), message);
        }
        EXPECT_EQ(test::receiveMessage(channel), "(end)");
    }
}

TEST(TransportChannel, ReadsOnlyALittleAheadOfItsOwner) {
    constexpr int messageCount = 40'000;  // empty ones, which take memory all the same
    test::ScriptedServer peer;
    const Ref channel = test::openChannel(peer.port());
    // Sends from its own thread because the peer may block while the channel is not reading. It is
    // joined before the channel and the peer are destroyed.
    const std::jthread flood([&] {
        peer.send(std::string(messageCount, '\0'));
        peer.close();
    });
    EXPECT_FALSE(test::waitFor(channel, ipcTransportChannelEndAddSignalable, 500));

    int received = 0;
    // Both "(end)" and "(timeout)" stop the loop; after a timeout the count falls short.
    while (test::receiveMessage(channel).empty()) {
        ++received;
    }
    EXPECT_EQ(received, messageCount);
}

TEST(TransportChannel, FailsWithItsConnection) {
    // Opening succeeds because connecting goes on in the background; the failure arrives later as
    // an error, which also ends the channel.
    const Ref channel = test::openChannel(1);
    ASSERT_TRUE(channel);
    ASSERT_TRUE(test::waitFor(channel, ipcTransportChannelErrorAddSignalable));
    EXPECT_TRUE(ipcTransportChannelEnd(channel));
    EXPECT_FALSE(ipcTransportChannelActive(channel));
}

}  // namespace
