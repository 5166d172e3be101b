#include <pb/pb_store.h>

#include <pb/cxx/names.hpp>

#include "runtime/components.hpp"

namespace {

constexpr pb::Name hintNames[] = {PB_NAME(PB_STORE_HINT_ARRAY), PB_NAME(PB_STORE_HINT_ARRAY_MANAGED)};
constinit pb::FlagTable hintTable{hintNames};

}  // namespace

PB_DEFINE_COMPONENT(pb___StoreHints, hintTable);

int64_t pbStoreHintsNormalize(int64_t hints) {
    return hints & PB_STORE_HINT_ARRAY ? hints & (PB_STORE_HINT_ARRAY | PB_STORE_HINT_ARRAY_MANAGED) : 0;
}

int64_t pbStoreHintsFromString(PbString* text) {
    return pbStoreHintsNormalize(hintTable.parse(text));
}

PB_NEW(PbString) pbStoreHintsToString(int64_t hints) {
    return hintTable.generate(pbStoreHintsNormalize(hints));
}
