#pragma once

#include <in/in_address.h>
#include <pb/cxx/object.hpp>

#include <array>
#include <span>

struct InAddress : pb::Object<InAddress> {
    int64_t version;
    std::array<uint8_t, 16> bytes;  ///< In network order; an IPv4 address leaves all but four of them zero.

    std::span<const uint8_t> used() const { return std::span(bytes).first(version == IN_ADDRESS_VERSION_4 ? 4 : 16); }

    int64_t compare(const InAddress& other) const {
        return pb::compareBy(*this, other, &InAddress::version, &InAddress::bytes);
    }
    PB_NEW(PbString) toString() { return inAddressToStringShrink(this); }
};
