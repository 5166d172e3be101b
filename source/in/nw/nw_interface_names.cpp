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

int64_t inNwInterfaceStatusFromString(PbString* text) {
    return statusTable.parse(text);
}

PB_NEW(PbString) inNwInterfaceStatusToString(int64_t status) {
    PB_ASSERT_AS(IN_NW_INTERFACE_STATUS_OK(status), "IN_NW_INTERFACE_STATUS_OK( status )");
    return statusTable.generate(status);
}

int64_t inNwInterfaceFlagsNormalize(int64_t flags) {
    return flags & (IN_NW_INTERFACE_FLAG_CANNOT_SET_STATUS | IN_NW_INTERFACE_FLAG_HIDE);
}

int64_t inNwInterfaceFlagsFromString(PbString* text) {
    return inNwInterfaceFlagsNormalize(flagTable.parse(text));
}

PB_NEW(PbString) inNwInterfaceFlagsToString(int64_t flags) {
    return flagTable.generate(inNwInterfaceFlagsNormalize(flags));
}
