/// Keys and certificates are stored as one value: their DER encoding in base64.
#pragma once

#include <rfc/rfc.h>
#include <pb/cxx/store.hpp>

namespace cry {

inline Ref<PbStore> storeDer(const char* address, PbBuffer* der) {
    Ref store = pbStoreCreate();
    pb::put(store, address, rfcBaseEncodeToString(der, RFC_BASE_64));
    return store;
}

inline Ref<PbBuffer> readDer(PbStore* store, const char* address) {
    const Ref text = pb::readText(store, address);
    return text ? rfcBaseTryDecodeString(text, RFC_BASE_64) : nullptr;
}

}  // namespace cry
