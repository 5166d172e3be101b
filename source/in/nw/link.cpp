#include "nw/link.hpp"

#include <pb/pb_charset.h>
#include <pb/pb_charset_flags.h>
#include <pb/pb_line_source.h>
#include <pb/pb_nlf_flags.h>
#include <pb/pb_path_file.h>
#include <pb/cxx/path.hpp>

#include <ifaddrs.h>
#include <linux/ethtool.h>
#include <linux/sockios.h>
#include <net/if_arp.h>
#include <netinet/in.h>
#include <sys/ioctl.h>

#include <bit>
#include <cerrno>
#include <memory>

namespace in {
namespace {

/// Visits the entries of `getifaddrs` that have a name; false if there is no list.
template <class Visit>
bool forEachEntry(Visit visit) {
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) {
        return false;
    }
    const std::unique_ptr<ifaddrs, pb::FreeWith<freeifaddrs>> list(first);
    for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
        if (entry->ifa_name) {
            visit(*entry);
        }
    }
    return true;
}

/// The file has two lines of headings, then a line such as "  eth0: 1234 56 ..." for each interface.
void addNamesFromProc(std::set<std::string>& names) {
    const Ref lines = pbPathFileOpenLineSource(pb::path("/proc/net/dev"), PB_CHARSET_UTF_8,
                                               PB_CHARSET_FLAG_ABORT_ON_INVALID_CHARACTER, PB_NLF_FLAG_LF);
    if (!lines) {
        return;
    }
    for (int64_t number = 1; const Ref line = pbLineSourceRead(lines); ++number) {
        const std::string text = pb::utf8(line);
        const size_t colon = text.find(':');
        if (number > 2 && colon != text.npos && colon == text.rfind(':')) {
            const size_t start = text.find_first_not_of(" \t");
            names.insert(text.substr(start, colon - start));
        }
    }
}

Ref<InAddress> toAddress(const sockaddr* source) {
    Ref<InAddress> address;
    if (source) {
        const socklen_t length = source->sa_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
        in___AddressTryConvertFromSockaddr(address.slot(), source, length, nullptr);
    }
    return address;
}

std::optional<int64_t> prefixLengthOf(InAddress* mask) {
    int64_t length = 0;
    for (int64_t index = 0; index < inAddressLength(mask); ++index) {
        const uint8_t byte = inAddressByteAt(mask, index);
        const int leading = length == index * 8 ? std::countl_one(byte) : 0;
        if (std::popcount(byte) != leading) {
            return std::nullopt;
        }
        length += leading;
    }
    return length;
}

}  // namespace

std::optional<std::set<std::string>> linkNames() {
    std::set<std::string> names;
    if (!forEachEntry([&](const ifaddrs& entry) { names.insert(entry.ifa_name); })) {
        return std::nullopt;
    }
    addNamesFromProc(names);
    return names;
}

bool Link::open() {
    socket_ = pb::Descriptor(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    return isOpen();
}

std::optional<int64_t> Link::index() const {
    const std::optional answer = control(SIOCGIFINDEX);
    return answer && answer->ifr_ifindex >= 0 ? std::optional(answer->ifr_ifindex) : std::nullopt;
}

std::optional<bool> Link::isUp() const {
    const std::optional answer = control(SIOCGIFFLAGS);
    return answer ? std::optional((answer->ifr_flags & IFF_UP) != 0) : std::nullopt;
}

Ref<InNwMacAddress> Link::ethernetAddress() const {
    const std::optional answer = control(SIOCGIFHWADDR);
    if (!answer || answer->ifr_hwaddr.sa_family != ARPHRD_ETHER) {
        return nullptr;
    }
    return inNwMacAddressCreateFromBytes(reinterpret_cast<const uint8_t*>(answer->ifr_hwaddr.sa_data));
}

std::optional<int64_t> Link::mtu() const {
    const std::optional answer = control(SIOCGIFMTU);
    return answer && answer->ifr_mtu > 0 ? std::optional(answer->ifr_mtu) : std::nullopt;
}

std::optional<int64_t> Link::bitsPerSecond() const {
    ethtool_cmd settings = {.cmd = ETHTOOL_GSET};
    ifreq request = {};
    request.ifr_data = reinterpret_cast<char*>(&settings);
    if (!control(SIOCETHTOOL, request)) {
        return std::nullopt;
    }
    const uint32_t megabits = uint32_t{settings.speed_hi} << 16 | settings.speed;
    return megabits != static_cast<uint32_t>(SPEED_UNKNOWN) ? std::optional(int64_t{megabits} * 1'000'000)
                                                            : std::nullopt;
}

std::optional<std::vector<LinkAddress>> Link::addresses() const {
    std::vector<LinkAddress> found;
    const bool listed = forEachEntry([&](const ifaddrs& entry) {
        if (const Ref address = entry.ifa_name == name_ ? toAddress(entry.ifa_addr) : nullptr) {
            const Ref mask = toAddress(entry.ifa_netmask);
            found.push_back({address, mask ? prefixLengthOf(mask) : std::nullopt});
        }
    });
    return listed ? std::optional(std::move(found)) : std::nullopt;
}

bool Link::setUp(bool up) const {
    std::optional request = control(SIOCGIFFLAGS);
    if (!request) {
        return !up && isGone();
    }
    if (((request->ifr_flags & IFF_UP) != 0) == up) {
        return true;
    }
    request->ifr_flags ^= IFF_UP;
    return control(SIOCSIFFLAGS, *request) && isUp() == up;
}

/// Whether the kernel says that it has no interface of the name. Without the socket it cannot be asked.
bool Link::isGone() const {
    return isOpen() && nameFits() && !control(SIOCGIFINDEX) && errno == ENODEV;
}

std::optional<ifreq> Link::control(unsigned long command, ifreq request) const {
    if (!isOpen() || !nameFits()) {
        return std::nullopt;
    }
    name_.copy(request.ifr_name, name_.size());
    return ioctl(socket_.get(), command, &request) == 0 ? std::optional(request) : std::nullopt;
}

}  // namespace in
