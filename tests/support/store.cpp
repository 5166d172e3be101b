#include "support/store.hpp"

#include <pb/pb_message.h>
#include <pb/pb_store_encoding.h>
#include <pb/pb_store_legacy.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/string.hpp>
#include <pb/cxx/vector.hpp>

namespace test {

Ref<PbStore> store(std::string_view standardText) {
    const Ref result =
        pbStoreDecodeHeaderless(pb::buffer(standardText), nullptr, PB_STORE_ENCODING_HEADERLESS_STANDARD);
    if (const Ref error = pbStoreDecodeResultError(result)) {
        const Ref message = pbStoreDecodeErrorToMessage(error);
        ADD_FAILURE() << pb::utf8(Ref(pbMessageToString(message))) << " in: " << standardText;
        return pbStoreCreate();
    }
    return pbStoreDecodeResultStore(result);
}

std::string storeText(PbStore* store) {
    if (!store) {
        return "(null)";
    }
    const Ref text = pbStoreEncodeHeaderless(store, PB_STORE_ENCODING_HEADERLESS_STANDARD);
    return std::string(pb::byteText(text));
}

std::string storePaths(PbStore* store) {
    if (!store) {
        return "(null)";
    }
    std::string paths;
    for (PbString* line : pb::elements<PbString>(pbStoreLegacyTextEncodeToStringVector(store))) {
        paths += (paths.empty() ? "" : " ") + pb::utf8(line);
    }
    return paths;
}

}  // namespace test
