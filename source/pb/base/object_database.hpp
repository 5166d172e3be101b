/// The bookkeeping of live objects. Each sort counts its objects and each module its sorts that have any; with
/// PB_RUNTIME_FLAG_OBJECT_DATABASE they also list them, in the order in which they came to life.
#pragma once

#include <pb/pb_module.h>
#include <pb/pb_sort.h>

#include <span>

namespace pb {

/// The sorts of these modules that have live objects, or those objects; null while the database is off. A snapshot
/// never holds itself, nor an object that is being destroyed.
Ref<PbVector> snapshotSorts(std::span<PbModule* const> modules);
Ref<PbVector> snapshotObjects(std::span<PbModule* const> modules);

namespace odb {

/// Only while no object lives.
void enable(bool on);

/// Counts and lists a new object.
void add(PbObj* object);

/// An object leaves in two steps: its list before its free function runs, and the counts afterwards, since they keep
/// the module with that function from being shut down.
void unlist(PbObj* object);
void countAsGone(PbSort* sort);

}  // namespace odb
}  // namespace pb
