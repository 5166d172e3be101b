// The names of the execution layer's enumerations.

#include <pb/pb_process.h>
#include <pb/pb_process_system.h>
#include <pb/pb_thread.h>
#include <pb/cxx/names.hpp>

#include "runtime/components.hpp"

namespace {

// The table below takes its names from this array alone, so a new priority has to be added here as
// well.
constexpr pb::Name threadPriorityNames[] = {
    PB_NAME(PB_THREAD_PRIORITY_IDLE),     PB_NAME(PB_THREAD_PRIORITY_LOWEST), PB_NAME(PB_THREAD_PRIORITY_LOW),
    PB_NAME(PB_THREAD_PRIORITY_NORMAL),   PB_NAME(PB_THREAD_PRIORITY_HIGH),   PB_NAME(PB_THREAD_PRIORITY_HIGHEST),
    PB_NAME(PB_THREAD_PRIORITY_CRITICAL),
};
constexpr pb::Name processPriorityNames[] = {PB_NAME(PB_PROCESS_PRIORITY_LOW), PB_NAME(PB_PROCESS_PRIORITY_HIGH)};
constexpr pb::Name systemModeNames[] = {PB_NAME(PB_PROCESS_SYSTEM_MODE_TOOL), PB_NAME(PB_PROCESS_SYSTEM_MODE_SERVER)};

// constinit makes the compiler refuse any initialisation at run time, so the tables are ready
// before dynamic initialisers in other files run. They are not const, so they stay writable.
constinit pb::EnumTable threadPriorities{threadPriorityNames};
constinit pb::EnumTable processPriorities{processPriorityNames};
constinit pb::EnumTable systemModes{systemModeNames};

}  // namespace

// The tables are local to this file, being in an unnamed namespace; the component definitions
// stand outside it.
PB_DEFINE_COMPONENT(pb___ThreadPriority, threadPriorities);
PB_DEFINE_COMPONENT(pb___ProcessPriority, processPriorities);
PB_DEFINE_COMPONENT(pb___ProcessSystemMode, systemModes);

// Each use pairs a table with the check for the same enumeration, and the two must be kept
// matched.
PB_DEFINE_CHECKED_NAMES(
    pbThreadPriorityFromString,
    pbThreadPriorityToString,
    threadPriorities,
    PB_THREAD_PRIORITY_OK,
    "PB_THREAD_PRIORITY_OK( prio )");

PB_DEFINE_CHECKED_NAMES(
    pbProcessPriorityFromString,
    pbProcessPriorityToString,
    processPriorities,
    PB_PROCESS_PRIORITY_OK,
    "PB_PROCESS_PRIORITY_OK( priority )");

PB_DEFINE_CHECKED_NAMES(
    pbProcessSystemModeFromString,
    pbProcessSystemModeToString,
    systemModes,
    PB_PROCESS_SYSTEM_MODE_OK,
    "PB_PROCESS_SYSTEM_MODE_OK( mode )");
