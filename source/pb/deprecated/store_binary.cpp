/*
 * Writes a store as a count of entries, each an address, an optional value and an optional
 * sub-store, and reads it back. Writing recurses through the encoder's optional store function,
 * while reading recurses through decodeStore directly, so that the depth is carried along.
 */
#include <pb/pb_store_legacy.h>

#include <pb/cxx/dict.hpp>
#include <pb/cxx/store.hpp>

#include "base/store.hpp"

namespace {

Ref<PbStore> decodeStore(PbDecoder* decoder, int depth);

bool decodeEntry(PbDecoder* decoder, int depth, pb::DictBuilder& entries) {
    Ref<PbString> address;
    Ref<PbString> text;
    bool hasStore = false;
    if (!pbDecoderTryDecodeString(decoder, address.slot()) || !pbStoreAddressOk(address) ||
        !pbDecoderTryDecodeOptionalString(decoder, text.slot()) || !pbDecoderTryDecodeBool(decoder, &hasStore)) {
        return false;
    }
    if (hasStore) {
        // Not read with pbDecoderTryDecodeOptionalStore, which would start again at depth 0 and so
        // lose the limit. A sub-store takes precedence over a text of the same entry.
        const Ref subStore = decodeStore(decoder, depth + 1);
        if (!subStore) {
            return false;
        }
        entries.set(address.obj(), subStore.obj());
    } else if (text) {
        entries.set(address.obj(), pb___StoreValueCreate(text).obj());
    }
    return true;
}

Ref<PbStore> decodeStore(PbDecoder* decoder, int depth) {
    int64_t count = 0;
    if (depth == PB___STORE_MAX_DEPTH || !pbDecoderTryDecodeInt(decoder, &count) || count < 0) {
        return nullptr;
    }
    pb::DictBuilder entries;
    for (; count > 0; --count) {
        if (!decodeEntry(decoder, depth, entries)) {
            return nullptr;
        }
    }
    return pb___StoreCreateKeyed(entries.build());
}

}  // namespace

void pbStoreLegacyBinaryEncodeToEncoder(PbStore* store, PbEncoder* encoder) {
    pbEncoderEncodeInt(encoder, pbStoreLength(store));
    for (const auto& [address, value, subStore] : pb::entries(store)) {
        pbEncoderEncodeString(encoder, address);
        pbEncoderEncodeOptionalString(encoder, value);
        pbEncoderEncodeOptionalStore(encoder, subStore);
    }
}

PB_NEW(PbBuffer) pbStoreLegacyBinaryEncodeToBuffer(PbStore* store) {
    const Ref encoder = pbEncoderCreate();
    pbStoreLegacyBinaryEncodeToEncoder(store, encoder);
    return pbEncoderBuffer(encoder);
}

PB_NEW(PbStore) pbStoreLegacyBinaryTryDecodeFromDecoder(PbDecoder* decoder) {
    Ref store = decodeStore(decoder, 0);
    if (!store) {
        // A bad address, a negative count or too deep a store leaves the decoder itself unfailed,
        // so the failure is recorded here for whoever reads on.
        pbDecoderSetError(decoder);
    }
    return store;
}

PB_NEW(PbStore) pbStoreLegacyBinaryTryDecodeFromBuffer(PbBuffer* buffer) {
    const Ref decoder = pbDecoderCreate(buffer);
    const Ref store = pbStoreLegacyBinaryTryDecodeFromDecoder(decoder);
    // Bytes after the store make the whole buffer invalid: 00 is an empty store, but 00 00 gives
    // null.
    return pbDecoderRemaining(decoder) == 0 ? store : nullptr;
}
