/*
 * Gives the three filter entry flags their string names, and masks a value down to those three
 * bits, so that any other bit in it is dropped without an error instead of being rejected.
 */
#include <in/in_filter_entry_flags.h>

#include <pb/cxx/names.hpp>

#include "base/components.hpp"

namespace {

constexpr pb::Name flagNames[] = {PB_NAME(IN_FILTER_ENTRY_FLAG_ADDRESS),
                                  PB_NAME(IN_FILTER_ENTRY_FLAG_DNS_QUERY_ADDRESSES),
                                  PB_NAME(IN_FILTER_ENTRY_FLAG_DNS_QUERY_SRV)};
constinit pb::FlagTable flagTable{flagNames};

}  // namespace

PB_DEFINE_COMPONENT(in___FilterEntryFlags, flagTable);

int64_t inFilterEntryFlagsNormalize(int64_t flags) {
    return flags & (IN_FILTER_ENTRY_FLAG_ADDRESS | IN_FILTER_ENTRY_FLAG_DNS_QUERY_ADDRESSES |
                    IN_FILTER_ENTRY_FLAG_DNS_QUERY_SRV);
}

PB_DEFINE_NAMES(inFilterEntryFlagsFromString, inFilterEntryFlagsToString, inFilterEntryFlagsNormalize, flagTable);
