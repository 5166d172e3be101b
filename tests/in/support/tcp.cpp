#include "in/support/tcp.hpp"

#include <pb/cxx/buffer.hpp>

#include <gtest/gtest.h>

#include "in/support/stack.hpp"
#include "support/wait.hpp"

namespace test {

Ref<InTcpAddress> tcpAddress(std::string_view text, int64_t port) {
    return inTcpAddressCreate(address(text), port);
}

Ref<InTcpChannelListener> tryListen(InStack* stack, int64_t port) {
    return inTcpChannelListenerTryCreate(stack, nullptr, nullptr, nullptr, port, IN_TCP_FLAGS_NONE, nullptr);
}

Ref<InTcpChannel> tryConnect(InStack* stack, InTcpAddress* remote, int64_t localPort) {
    return inTcpChannelTryCreate(stack, nullptr, nullptr, nullptr, localPort, remote, IN_TCP_FLAGS_NONE, nullptr);
}

Ref<InTcpAddress> addressOf(InTcpChannelListener* listener) {
    return inTcpChannelListenerLocalAddress(listener);
}

int64_t portOf(InTcpChannelListener* listener) {
    return inTcpAddressPort(addressOf(listener));
}

Ref<InTcpChannelProposal> nextProposal(InTcpChannelListener* listener) {
    Ref<InTcpChannelProposal> proposal;
    while (!proposal && waitFor(listener, inTcpChannelListenerListenAddAlertable)) {
        proposal = inTcpChannelListenerListen(listener);
    }
    return proposal;
}

Ref<InTcpChannel> acceptNext(InTcpChannelListener* listener) {
    return pb::convert(nextProposal(listener), inTcpChannelProposalAccept);
}

std::string receiveAll(InTcpChannel* channel) {
    Ref received = pbBufferCreate();
    while (!inTcpChannelEnd(channel) && waitFor(channel, inTcpChannelReceiveAddAlertable)) {
        inTcpChannelReceive(channel, received.slot(), -1);
    }
    EXPECT_TRUE(inTcpChannelEnd(channel));
    return std::string(pb::byteText(received));
}

pb::Descriptor connectSocket(InTcpAddress* remote, std::string_view from) {
    sockaddr_storage endpoint;
    socklen_t length;
    in___AddressConvertToSockaddr(address(from), &endpoint, &length, 0);
    pb::Descriptor plain(socket(endpoint.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0));
    EXPECT_EQ(bind(plain.get(), reinterpret_cast<sockaddr*>(&endpoint), length), 0);

    const timeval patience = {.tv_sec = patienceMs / 1000};
    setsockopt(plain.get(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    in___TcpAddressConvertToSockaddr(remote, &endpoint, &length);
    EXPECT_EQ(connect(plain.get(), reinterpret_cast<sockaddr*>(&endpoint), length), 0);
    return plain;
}

}  // namespace test
