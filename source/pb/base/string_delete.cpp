#include <pb/pb_string_edit.h>

#include <pb/pb_int.h>

#include "base/string.hpp"

namespace {

/// Returns the length of the string.
int64_t checkRange(PbString** pbs, int64_t offset, int64_t count) {
    const int64_t length = pb::checkReference(pbs).length();
    PB_ASSERT(offset >= 0);
    PB_ASSERT(count >= 0);
    PB_ASSERT_AS(PB_INT_ADD_OK(offset, count), "PB_INT_ADD_OK( offset, count )");
    PB_ASSERT_AS(offset + count <= length, "offset + count <= (*pbs)->length");
    return length;
}

}  // namespace

void pbStringClear(PbString** pbs) {
    pb::checkReference(pbs);
    pb::assign(pbs, pbStringCreate());
}

void pbStringDelInner(PbString** pbs, int64_t offset, int64_t count) {
    const int64_t length = checkRange(pbs, offset, count);
    if (count == 0) {
        return;
    }
    if (count == length) {
        pbStringClear(pbs);
    } else {
        pb::unshare(pbs).erase(offset, count);
    }
}

void pbStringDelLeading(PbString** pbs, int64_t count) {
    pbStringDelInner(pbs, 0, count);
}

void pbStringDelTrailing(PbString** pbs, int64_t count) {
    const int64_t length = pb::checkReference(pbs).length();
    PB_ASSERT(count >= 0);
    PB_ASSERT_AS(count <= length, "count <= (*pbs)->length");
    pbStringDelInner(pbs, length - count, count);
}

void pbStringDelOuter(PbString** pbs, int64_t offset, int64_t count) {
    if (count == checkRange(pbs, offset, count)) {
        return;
    }
    if (count == 0) {
        pbStringClear(pbs);
    } else {
        pb::unshare(pbs).keep(offset, count);
    }
}
