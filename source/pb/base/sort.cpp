/*
 * Defines the sort whose objects are the sort descriptors themselves, and the accessors that read
 * a descriptor's name, module and object count.
 */
#include <pb/pb_sort.h>

#include <pb/pb_name.h>
#include <pb/cxx/object.hpp>
#include <pb/cxx/string.hpp>

#include <atomic>
#include <cstring>

namespace {

// Descriptors such as the one below are static objects, so a release of the last reference is an
// error and aborts.
void freeSort(PbObj*) {
    PB_ABORT("sort free");
}

// Orders by the bytes of the names. Only a descriptor compared with itself may come out equal, so
// equality here means identity.
int64_t compareSorts(PbObj* a, PbObj* b) {
    const int order = std::strcmp(pbSortFrom(a)->name, pbSortFrom(b)->name);
    PB_ASSERT_WITH_MESSAGE(order != 0 || a == b, "two sorts have the same name", nullptr);
    return pb::compare(order, 0);
}

PB_NEW(PbString) sortToString(PbObj* sort) {
    return pbSortName(pbSortFrom(sort));
}

constinit PbSort pb___sort_PB_SORT = PB_SORT_DESCRIPTOR(&pb___module, "PB_SORT", freeSort, compareSorts, sortToString);

}  // namespace

PB_DEFINE_STANDARD_OPERATIONS(PbSort, pbSort, pb___sort_PB_SORT);

PB_NEW(PbString) pbSortName(PbSort* sort) {
    PB_ASSERT(sort);
    Ref name = pb::string(sort->name);
    PB_ASSERT_AS(pbNameUpperCaseOk(name, true), "pbNameUpperCaseOk( name, true )");
    return name;
}

PbModule* pbSortModule(PbSort* sort) {
    PB_ASSERT(sort);
    return sort->module;
}

bool pbSortHasModule(PbSort* sort) {
    return pbSortModule(sort) != nullptr;
}

// The load is atomic, since the count may change in other threads meanwhile.
int64_t pbSortObjects(PbSort* sort) {
    PB_ASSERT(sort);
    return std::atomic_ref(sort->objects);
}
