#include <in/in_nw_rtnetlink.h>

#include <pb/cxx/scope.hpp>

#include <linux/rtnetlink.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

struct Outcome {
    int error;
    int64_t failedStep = IN___NW_RTNETLINK_STEP_ANSWER;
    int64_t wrongValue = 0;
};

/// In the order of the steps; the answer has none.
template <class T>
void append(Bytes& bytes, const T& value) {
    const auto* first = reinterpret_cast<const uint8_t*>(&value);
    bytes.insert(bytes.end(), first, first + sizeof value);
}

template <class T>
T readAs(std::span<const uint8_t> bytes) {
    T value;
    std::memcpy(&value, bytes.data(), sizeof value);
    return value;
}

uint16_t flagsFor(int64_t change) {
    constexpr uint16_t always = NLM_F_REQUEST | NLM_F_ACK;
    switch (change) {
    case IN___NW_RTNETLINK_ADD:
        return always | NLM_F_CREATE | NLM_F_EXCL;
    case IN___NW_RTNETLINK_REPLACE:
        return always | NLM_F_CREATE | NLM_F_REPLACE;
    default:
        return always;
    }
}

/// All parts are multiples of four bytes long, so none needs padding.
Bytes addressRequest(int64_t change, int64_t interfaceIndex, InAddress* address, int64_t prefixLength) {
    const std::span addressBytes(inAddressBacking(address), inAddressLength(address));
    const auto attributeLength = static_cast<uint16_t>(RTA_LENGTH(addressBytes.size()));
    const uint16_t type = change == IN___NW_RTNETLINK_DELETE ? RTM_DELADDR : RTM_NEWADDR;
    Bytes request;
    append(request, nlmsghdr{
                        .nlmsg_len = static_cast<uint32_t>(NLMSG_LENGTH(sizeof(ifaddrmsg)) + 2 * attributeLength),
                        .nlmsg_type = type,
                        .nlmsg_flags = flagsFor(change),
                    });
    append(request, ifaddrmsg{
                        .ifa_family = static_cast<uint8_t>(inAddressIsV4(address) ? AF_INET : AF_INET6),
                        .ifa_prefixlen = static_cast<uint8_t>(prefixLength),
                        .ifa_index = static_cast<uint32_t>(interfaceIndex),
                    });
    // Without IFA_ADDRESS the kernel would delete an IPv4 address whatever its prefix length.
    for (const uint16_t type : {IFA_LOCAL, IFA_ADDRESS}) {
        append(request, rtattr{.rta_len = attributeLength, .rta_type = type});
        request.insert(request.end(), addressBytes.begin(), addressBytes.end());
    }
    return request;
}

/// The error number in the acknowledgement, if the datagram holds one.
std::optional<int> findAcknowledgement(std::span<const uint8_t> datagram) {
    while (datagram.size() >= sizeof(nlmsghdr)) {
        const auto header = readAs<nlmsghdr>(datagram);
        if (header.nlmsg_len < sizeof header || header.nlmsg_len > datagram.size()) {
            break;
        }
        if (header.nlmsg_type == NLMSG_ERROR) {
            const bool complete = header.nlmsg_len >= NLMSG_LENGTH(sizeof(nlmsgerr));
            return complete ? -readAs<nlmsgerr>(datagram.subspan(sizeof header)).error : ENODATA;
        }
        datagram = datagram.subspan(std::min<size_t>(NLMSG_ALIGN(header.nlmsg_len), datagram.size()));
    }
    return std::nullopt;
}

/// The kernel sends the acknowledgement to the address that it bound the socket to, which is a netlink address.
std::optional<Outcome> bindingFailure(int netlink) {
    sockaddr_storage bound;
    socklen_t length = sizeof bound;
    if (getsockname(netlink, reinterpret_cast<sockaddr*>(&bound), &length) != 0) {
        return Outcome{errno, IN___NW_RTNETLINK_STEP_GETSOCKNAME};
    }
    if (length != sizeof(sockaddr_nl)) {
        return Outcome{EPROTO, IN___NW_RTNETLINK_STEP_ADDRESS_LENGTH, length};
    }
    if (bound.ss_family != AF_NETLINK) {
        return Outcome{EPROTO, IN___NW_RTNETLINK_STEP_ADDRESS_FAMILY, bound.ss_family};
    }
    return std::nullopt;
}

Outcome talk(Bytes request) {
    const pb::Descriptor netlink(socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_ROUTE));
    if (!netlink) {
        return {errno, IN___NW_RTNETLINK_STEP_SOCKET};
    }
    // Port 0 is any free port to bind to, and the kernel to send to.
    sockaddr_nl peer = {.nl_family = AF_NETLINK};
    if (bind(netlink.get(), reinterpret_cast<sockaddr*>(&peer), sizeof peer) != 0) {
        return {errno, IN___NW_RTNETLINK_STEP_BIND};
    }
    if (const std::optional failure = bindingFailure(netlink.get())) {
        return *failure;
    }
    iovec data = {request.data(), request.size()};
    msghdr message = {.msg_name = &peer, .msg_namelen = sizeof peer, .msg_iov = &data, .msg_iovlen = 1};
    if (TEMP_FAILURE_RETRY(sendmsg(netlink.get(), &message, 0)) < 0) {
        return {errno, IN___NW_RTNETLINK_STEP_SENDMSG};
    }

    uint8_t reply[2048];
    data = {reply, sizeof reply};
    for (;;) {
        const ssize_t length = TEMP_FAILURE_RETRY(recvmsg(netlink.get(), &message, 0));
        if (length < 0) {
            return {errno, IN___NW_RTNETLINK_STEP_RECVMSG};
        }
        if (message.msg_flags & MSG_TRUNC) {
            return {EMSGSIZE, IN___NW_RTNETLINK_STEP_TRUNCATED};
        }
        const std::optional error = findAcknowledgement(std::span(reply, length));
        if (error && peer.nl_pid == 0) {
            return {*error};
        }
    }
}

}  // namespace

int in___NwRtnetlinkModifyAddress(int64_t change, int64_t interfaceIndex, InAddress* addr, int64_t prefixLength,
                                  int64_t* failedStep, int64_t* wrongValue) {
    PB_ASSERT(change >= IN___NW_RTNETLINK_ADD && change <= IN___NW_RTNETLINK_DELETE);
    PB_ASSERT(addr);
    PB_ASSERT_AS(prefixLength >= 0 && prefixLength <= inAddressLength(addr) * 8,
                 "prefixLength >= 0 && prefixLength <= inAddressLength( addr ) * 8");
    const Outcome outcome = talk(addressRequest(change, interfaceIndex, addr, prefixLength));
    if (failedStep) {
        *failedStep = outcome.failedStep;
    }
    if (wrongValue) {
        *wrongValue = outcome.wrongValue;
    }
    return outcome.error;
}
