/// What Linux tells and does about its network interfaces.
#pragma once

#include <in/in_address.h>
#include <in/in_nw_mac_address.h>
#include <pb/cxx/scope.hpp>

#include <net/if.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace in {

struct LinkAddress {
    Ref<InAddress> address;
    std::optional<int64_t> prefixLength;  ///< Nothing if the mask is missing or not contiguous.
};

/// The names of all interfaces, and the labels of their addresses; nothing if the kernel could not be asked, as when
/// the process is out of descriptors.
std::optional<std::set<std::string>> linkNames();

/// The interface of one name. Every question goes to the kernel, and gives nothing if that does not answer it.
class Link {
public:
    explicit Link(std::string name) : name_(std::move(name)) {}

    /// Opens the socket that all but `addresses` need. On failure errno says why.
    bool open();
    bool isOpen() const { return static_cast<bool>(socket_); }

    const std::string& name() const { return name_; }
    bool nameFits() const { return name_.size() < IFNAMSIZ; }

    std::optional<int64_t> index() const;
    std::optional<bool> isUp() const;
    Ref<InNwMacAddress> ethernetAddress() const;
    std::optional<int64_t> mtu() const;
    std::optional<int64_t> bitsPerSecond() const;
    std::optional<std::vector<LinkAddress>> addresses() const;

    /// Whether the interface is as wanted afterwards. One that is gone is down.
    bool setUp(bool up) const;

private:
    bool isGone() const;
    std::optional<ifreq> control(unsigned long command, ifreq request = {}) const;

    std::string name_;
    pb::Descriptor socket_;
};

}  // namespace in
