/// The bookkeeping of live objects. Each sort counts its objects and each module its sorts that have any; with
/// PB_RUNTIME_FLAG_OBJECT_DATABASE they also list them, in the order in which they came to life.
#pragma once

#include <pb/pb_module.h>
#include <pb/pb_sort.h>

#include <span>

bool pb___ObjOdbEnabled();

namespace pb {

/// The sorts of these modules that have live objects, or those objects; null while the database is off. A snapshot
/// never holds itself, nor an object that is being destroyed.
Ref<PbVector> snapshotSorts(std::span<PbModule* const> modules);
Ref<PbVector> snapshotObjects(std::span<PbModule* const> modules);

}  // namespace pb
