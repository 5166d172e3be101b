#include "nw/arp.hpp"

#include <pb/pb_sleep.h>
#include <unix/unix.h>
#include <pb/cxx/scope.hpp>

#include <net/if.h>
#include <netinet/if_ether.h>
#include <netinet/in.h>
#include <netpacket/packet.h>

#include <cstring>

namespace in {
namespace {

constexpr int repetitions = 3;
constexpr int64_t pauseMs = 5;

struct Frame {
    ether_header ethernet;
    ether_arp arp;
};
static_assert(sizeof(Frame) == 42);

/// A broadcast request for one's own address (RFC 5227, section 2.3).
Frame announcement(InNwMacAddress* mac, InAddress* address) {
    Frame frame = {};
    std::memset(frame.ethernet.ether_dhost, 0xFF, ETH_ALEN);
    std::memcpy(frame.ethernet.ether_shost, inNwMacAddressBacking(mac), ETH_ALEN);
    frame.ethernet.ether_type = htons(ETHERTYPE_ARP);
    frame.arp.ea_hdr = {
        .ar_hrd = htons(ARPHRD_ETHER),
        .ar_pro = htons(ETHERTYPE_IP),
        .ar_hln = ETH_ALEN,
        .ar_pln = sizeof(in_addr),
        .ar_op = htons(ARPOP_REQUEST),
    };
    std::memcpy(frame.arp.arp_sha, inNwMacAddressBacking(mac), ETH_ALEN);
    std::memcpy(frame.arp.arp_spa, inAddressBacking(address), sizeof(in_addr));
    std::memcpy(frame.arp.arp_tpa, inAddressBacking(address), sizeof(in_addr));
    return frame;
}

}  // namespace

void sendGratuitousArp(const std::string& linkName, InNwMacAddress* mac, InAddress* address, const tr::Stream& trace) {
    if (!inAddressIsV4(address)) {
        return trace.text("[in___NwInterfaceImpTrySendGratuitousArp()] inAddressVersion(): %~s",
                          inAddressVersionToString(inAddressVersion(address)));
    }
    if (!mac) {
        return trace.text("[in___NwInterfaceImpTrySendGratuitousArp()] macAddress: null");
    }
    const int index = static_cast<int>(if_nametoindex(linkName.c_str()));
    if (index == 0) {
        return trace.text("[in___NwInterfaceImpTrySendGratuitousArp()] if_nametoindex(): %~s",
                          unixErrorErrnoToString());
    }
    // With the protocol 0 the socket only sends.
    const pb::Descriptor packets(socket(AF_PACKET, SOCK_RAW | SOCK_CLOEXEC, 0));
    if (!packets) {
        return trace.text("[in___NwInterfaceImpTrySendGratuitousArp()] socket(): %~s", unixErrorErrnoToString());
    }

    const Frame frame = announcement(mac, address);
    const sockaddr_ll link = {.sll_family = AF_PACKET, .sll_ifindex = index, .sll_halen = ETH_ALEN};
    for (int sent = 0; sent < repetitions; ++sent) {
        if (sent > 0) {
            pbSleepTimed(nullptr, pauseMs);
        }
        if (sendto(packets.get(), &frame, sizeof frame, 0, reinterpret_cast<const sockaddr*>(&link), sizeof link) < 0) {
            trace.text("[in___NwInterfaceImpTrySendGratuitousArp()] sendto(): %~s", unixErrorErrnoToString());
        }
    }
}

}  // namespace in
