#include <in/in_udp_flags.h>

#include <pb/cxx/names.hpp>

#include "base/components.hpp"

namespace {

constexpr pb::Name flagNames[] = {PB_NAME(IN_UDP_FLAG_NO_RECEIVE)};
constinit pb::FlagTable flagTable{flagNames};

}  // namespace

PB_DEFINE_COMPONENT(in___UdpFlags, flagTable);

int64_t inUdpFlagsNormalize(int64_t flags) {
    return flags & IN_UDP_FLAG_NO_RECEIVE;
}

PB_DEFINE_NAMES(inUdpFlagsFromString, inUdpFlagsToString, inUdpFlagsNormalize, flagTable);
