/// Reading references to configuration objects from a store.
#pragma once

#include <cs/cs_object.h>
#include <pb/cxx/store.hpp>

namespace cs {

/// Null if the key is missing or its text can name no object.
inline Ref<PbString> readObjectName(PbStore* store, const char* key) {
    const Ref name = pb::readText(store, key);
    return name && csObjectRecordNameOk(name) ? name : nullptr;
}

}  // namespace cs
