#include <in/in_tcp_flags.h>

#include <pb/cxx/names.hpp>

#include "base/components.hpp"

namespace {

constexpr pb::Name flagNames[] = {PB_NAME(IN_TCP_FLAG_NO_DELAY), PB_NAME(IN_TCP_FLAG_KEEP_ALIVE),
                                  PB_NAME(IN_TCP_FLAG_SUPPRESS_TRACE)};
constinit pb::FlagTable flagTable{flagNames};

}  // namespace

PB_DEFINE_COMPONENT(in___TcpFlags, flagTable);

int64_t inTcpFlagsNormalize(int64_t flags) {
    return flags & (IN_TCP_FLAG_NO_DELAY | IN_TCP_FLAG_KEEP_ALIVE | IN_TCP_FLAG_SUPPRESS_TRACE);
}

PB_DEFINE_NAMES(inTcpFlagsFromString, inTcpFlagsToString, inTcpFlagsNormalize, flagTable);
