/*
 * Turns the hint flags of stores and of store values into text and back through two flag tables,
 * and reduces hint sets to the flags that count.
 */
#include <pb/pb_store.h>

#include <pb/cxx/names.hpp>

#include "runtime/components.hpp"

namespace {

constexpr int64_t storeHintBits = PB_STORE_HINT_ARRAY | PB_STORE_HINT_ARRAY_MANAGED;
constexpr int64_t valueHintBits = 0xF;

constexpr pb::Name storeHintNames[] = {PB_NAME(PB_STORE_HINT_ARRAY), PB_NAME(PB_STORE_HINT_ARRAY_MANAGED)};
constinit pb::FlagTable storeHintTable{storeHintNames};

constexpr pb::Name valueHintNames[] = {
    PB_NAME(PB___STORE_VALUE_HINT_NULL),
    PB_NAME(PB___STORE_VALUE_HINT_BOOL),
    PB_NAME(PB___STORE_VALUE_HINT_INT),
    PB_NAME(PB___STORE_VALUE_HINT_REAL),
};
constinit pb::FlagTable valueHintTable{valueHintNames};

}  // namespace

PB_DEFINE_COMPONENT(pb___StoreHints, storeHintTable);
PB_DEFINE_COMPONENT(pb___StoreValueHints, valueHintTable);

// The managed flag means something only together with the array flag. PB_STORE_HINT_ARRAY_MANAGED
// alone gives 0, both flags together are kept, and bits outside storeHintBits are dropped.
int64_t pbStoreHintsNormalize(int64_t hints) {
    return hints & PB_STORE_HINT_ARRAY ? hints & storeHintBits : 0;
}

int64_t pbStoreHintsFromString(PbString* text) {
    // Parsed text is normalized as well, so naming only the managed flag gives 0.
    return pbStoreHintsNormalize(storeHintTable.parse(text));
}

/// Names every flag given, even one that a store would not keep.
PB_NEW(PbString) pbStoreHintsToString(int64_t hints) {
    return storeHintTable.generate(hints & storeHintBits);
}

int64_t pb___StoreValueHintsNormalize(int64_t hints) {
    return hints & valueHintBits;
}

PB_DEFINE_NAMES(
    pb___StoreValueHintsFromString,
    pb___StoreValueHintsToString,
    pb___StoreValueHintsNormalize,
    valueHintTable);
