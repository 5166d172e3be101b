#include <in/in_nw_interface_state.h>

#include <pb/cxx/names.hpp>

#include "base/components.hpp"

namespace {

constexpr pb::Name statusNames[] = {PB_NAME(IN_NW_INTERFACE_STATUS_DOWN), PB_NAME(IN_NW_INTERFACE_STATUS_UP)};
constinit pb::EnumTable statusTable{statusNames};

constexpr pb::Name flagNames[] = {PB_NAME(IN_NW_INTERFACE_FLAG_CANNOT_SET_STATUS), PB_NAME(IN_NW_INTERFACE_FLAG_HIDE)};
constinit pb::FlagTable flagTable{flagNames};

}  // namespace

PB_DEFINE_COMPONENT(in___NwInterfaceStatus, statusTable);
PB_DEFINE_COMPONENT(in___NwInterfaceFlags, flagTable);

PB_DEFINE_CHECKED_NAMES(
    inNwInterfaceStatusFromString,
    inNwInterfaceStatusToString,
    statusTable,
    IN_NW_INTERFACE_STATUS_OK,
    "IN_NW_INTERFACE_STATUS_OK( status )");

int64_t inNwInterfaceFlagsNormalize(int64_t flags) {
    return flags & (IN_NW_INTERFACE_FLAG_CANNOT_SET_STATUS | IN_NW_INTERFACE_FLAG_HIDE);
}

PB_DEFINE_NAMES(inNwInterfaceFlagsFromString, inNwInterfaceFlagsToString, inNwInterfaceFlagsNormalize, flagTable);
