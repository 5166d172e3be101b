#include "in/support/marking.hpp"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>

#include <cstring>

#include "in/support/stack.hpp"
#include "support/wait.hpp"

namespace test {
namespace {

int familyOf(int socket) {
    int family = AF_UNSPEC;
    socklen_t length = sizeof family;
    getsockopt(socket, SOL_SOCKET, SO_DOMAIN, &family, &length);
    return family;
}

bool readable(int socket) {
    pollfd request = {.fd = socket, .events = POLLIN};
    return poll(&request, 1, patienceMs) == 1;
}

/// The TOS byte or the traffic class among the control messages, or -1. The kernel gives the TOS of a datagram as
/// one byte, and everything else as an int.
int markingIn(msghdr& message) {
    for (cmsghdr* header = CMSG_FIRSTHDR(&message); header; header = CMSG_NXTHDR(&message, header)) {
        const bool tos = header->cmsg_level == IPPROTO_IP && header->cmsg_type == IP_TOS;
        const bool trafficClass = header->cmsg_level == IPPROTO_IPV6 && header->cmsg_type == IPV6_TCLASS;
        if (!tos && !trafficClass) {
            continue;
        }
        if (header->cmsg_len == CMSG_LEN(1)) {
            return *CMSG_DATA(header);
        }
        int value = -1;
        std::memcpy(&value, CMSG_DATA(header), sizeof value);
        return value;
    }
    return -1;
}

/// The socket's own address, converted by the function of a TCP or UDP address.
template <class Address>
Ref<Address> localAddressOf(int socket, bool (*convert)(Address**, const sockaddr*, socklen_t)) {
    sockaddr_storage local = {};
    socklen_t length = sizeof local;
    Ref<Address> address;
    if (getsockname(socket, reinterpret_cast<sockaddr*>(&local), &length) == 0) {
        convert(address.slot(), reinterpret_cast<sockaddr*>(&local), length);
    }
    return address;
}

}  // namespace

pb::Descriptor markingReceiver(std::string_view text, int type) {
    sockaddr_storage local;
    socklen_t length;
    in___AddressConvertToSockaddr(address(text), &local, &length, 0);
    pb::Descriptor receiver(socket(local.ss_family, type | SOCK_CLOEXEC, 0));
    const int on = 1;
    if (local.ss_family == AF_INET) {
        EXPECT_EQ(setsockopt(receiver.get(), IPPROTO_IP, IP_RECVTOS, &on, sizeof on), 0);
    } else {
        EXPECT_EQ(setsockopt(receiver.get(), IPPROTO_IPV6, IPV6_RECVTCLASS, &on, sizeof on), 0);
    }
    EXPECT_EQ(bind(receiver.get(), reinterpret_cast<sockaddr*>(&local), length), 0);
    if (type == SOCK_STREAM) {
        EXPECT_EQ(listen(receiver.get(), 1), 0);
    }
    return receiver;
}

Ref<InTcpAddress> tcpAddressOf(int socket) {
    return localAddressOf(socket, in___TcpAddressTryConvertFromSockaddr);
}

Ref<InUdpAddress> udpAddressOf(int socket) {
    return localAddressOf(socket, in___UdpAddressTryConvertFromSockaddr);
}

int nextDatagramMarking(int socket) {
    if (!readable(socket)) {
        return -1;
    }
    char payload[1];
    iovec vector = {.iov_base = payload, .iov_len = sizeof payload};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))];
    msghdr message = {.msg_iov = &vector, .msg_iovlen = 1, .msg_control = control, .msg_controllen = sizeof control};
    if (recvmsg(socket, &message, 0) < 0) {
        return -1;
    }
    return markingIn(message);
}

int nextByteMarking(int socket) {
    char byte;
    if (!readable(socket) || recv(socket, &byte, 1, 0) != 1) {
        return -1;
    }
    // A stream gives no control messages, but the socket tells what it noted.
    const bool v4 = familyOf(socket) == AF_INET;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int)) * 4];
    socklen_t length = sizeof control;
    if (getsockopt(socket, v4 ? IPPROTO_IP : IPPROTO_IPV6, v4 ? IP_PKTOPTIONS : IPV6_2292PKTOPTIONS, control,
                   &length) != 0) {
        return -1;
    }
    msghdr message = {.msg_control = control, .msg_controllen = length};
    return markingIn(message);
}

}  // namespace test
