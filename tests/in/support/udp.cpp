#include "in/support/udp.hpp"

#include <pb/cxx/buffer.hpp>
#include <pb/cxx/format.hpp>
#include <pb/cxx/scope.hpp>
#include <pb/cxx/string.hpp>

#include <netinet/in.h>
#include <netinet/udp.h>

#include "in/support/stack.hpp"
#include "support/store.hpp"
#include "support/wait.hpp"

namespace test {
namespace {

template <class T>
std::string next(T* receiver, void (*addAlertable)(T*, PbAlertable*), PB_NEW(InUdpPacket) (*receive)(T*, int64_t),
                 int64_t maxByteCount) {
    while (waitFor(receiver, addAlertable)) {
        if (const Ref packet = receive(receiver, maxByteCount)) {
            const Ref payload = inUdpPacketPayload(packet);
            return pb::utf8(pb::format("%~o ", inUdpPacketRemoteAddress(packet))).append(pb::byteText(payload));
        }
    }
    return "(none)";
}

}  // namespace

Ref<InUdpAddress> udpAddress(std::string_view text, int64_t port) {
    return inUdpAddressCreate(address(text), port);
}

Ref<InFilter> filterFor(const std::string& address) {
    const Ref options = store("entries [ { host " + address + "\n flags IN_FILTER_ENTRY_FLAG_ADDRESS } ]");
    Ref filter = inFilterCreate(Ref(inFilterOptionsRestore(options)), nullptr);
    EXPECT_TRUE(waitUntil([&] { return inFilterCheck(filter, test::address(address)); }));
    return filter;
}

std::string nextDatagram(InUdpChannel* channel, int64_t maxByteCount) {
    return next(channel, inUdpChannelReceiveAddAlertable, inUdpChannelReceive, maxByteCount);
}

std::string nextDatagram(InUdpMcast* mcast) {
    return next(mcast, inUdpMcastReceiveAddAlertable, inUdpMcastReceive, -1);
}

void inject(std::string_view link, std::string_view from, uint16_t fromPort, InUdpAddress* to,
            std::string_view payload) {
    sockaddr_storage source;
    sockaddr_storage destination;
    socklen_t length;
    in___AddressConvertToSockaddr(address(from), &source, &length, 0);
    in___AddressConvertToSockaddr(Ref(inUdpAddressAddress(to)), &destination, &length, 0);

    const pb::Descriptor raw(socket(source.ss_family, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_UDP));
    const auto set = [&](int level, int option, int value) {
        ASSERT_EQ(setsockopt(raw.get(), level, option, &value, sizeof value), 0);
    };
    if (source.ss_family == AF_INET) {
        set(IPPROTO_IP, IP_TRANSPARENT, 1);
    } else {
        set(IPPROTO_IPV6, IPV6_TRANSPARENT, 1);
        set(IPPROTO_IPV6, IPV6_CHECKSUM, offsetof(udphdr, check));
    }
    ASSERT_EQ(setsockopt(raw.get(), SOL_SOCKET, SO_BINDTODEVICE, link.data(), link.size()), 0);
    ASSERT_EQ(bind(raw.get(), reinterpret_cast<sockaddr*>(&source), length), 0);

    udphdr header = {};
    header.source = htons(fromPort);
    header.dest = htons(inUdpAddressPort(to));
    header.len = htons(sizeof header + payload.size());
    const std::string datagram = std::string(reinterpret_cast<char*>(&header), sizeof header).append(payload);
    ASSERT_GT(sendto(raw.get(), datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&destination), length),
              0);
}

}  // namespace test
