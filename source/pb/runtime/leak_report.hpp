/// The reports that the snapshot flags ask for, printed on the runtime's console.
#pragma once

#include <pb/pb_module.h>
#include <pb/pb_runtime_flags.h>

namespace pb {

/// Any of these asks for leak reports.
inline constexpr int64_t snapshotFlags = PB_RUNTIME_FLAG_SNAPSHOT_SORT | PB_RUNTIME_FLAG_SNAPSHOT_OBJECT |
                                         PB_RUNTIME_FLAG_SNAPSHOT_OBJECT_TOSTRING | PB_RUNTIME_FLAG_SNAPSHOT_OBJECT_LOG;

/// Names the product and the build; it goes before the first report.
void printSnapshotHeader();

/// The objects that keep a module from being unloaded. Other threads may still be releasing them.
void printModuleLeaks(PbModule* module);

/// The base library's objects that outlived a run with these flags. The components must have been started again
/// without the object database, so that their own objects are not listed.
void printFinalLeaks(int64_t flags);

}  // namespace pb
