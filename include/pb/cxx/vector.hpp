#pragma once

#include <pb/pb_vector.h>
#include <pb/cxx/view.hpp>

namespace pb {

/// `for (PbString* name : pb::elements<PbString>(names))`. The elements are borrowed; one of another class aborts.
template <class T = PbObj>
auto elements(Ref<PbVector> vector) {
    const std::span items(pbVectorBacking(vector), pbVectorLength(vector));
    return detail::View<PbVector, PbObj*, detail::itemAs<T>>(std::move(vector), items);
}

}  // namespace pb
