#include <pb/pb_store_encoding.h>

#include <pb/pb_buffer.h>
#include <pb/pb_charset.h>
#include <pb/pb_header_decode_result.h>
#include <pb/pb_json_convert.h>
#include <pb/pb_json_decode.h>
#include <pb/pb_json_encode.h>
#include <pb/pb_nlf_flags.h>
#include <pb/pb_store_legacy.h>
#include <pb/cxx/names.hpp>

#include "base/store_standard.hpp"
#include "runtime/components.hpp"

namespace {

using Result = Ref<PbStoreDecodeResult>;

constexpr pb::Name encodingNames[] = {
    PB_NAME(PB_STORE_ENCODING_STANDARD),
    PB_NAME(PB_STORE_ENCODING_JSON),
    PB_NAME(PB_STORE_ENCODING_LEGACY_TEXT),
    PB_NAME(PB_STORE_ENCODING_LEGACY_BINARY),
    PB_NAME(PB_STORE_ENCODING_HEADERLESS_STANDARD),
    PB_NAME(PB_STORE_ENCODING_HEADERLESS_JSON),
    PB_NAME(PB_STORE_ENCODING_HEADERLESS_LEGACY_TEXT),
    PB_NAME(PB_STORE_ENCODING_HEADERLESS_LEGACY_BINARY),
};
constinit pb::EnumTable encodings{encodingNames};

Result success(const Ref<PbStore>& store, PbStoreHeader* header = nullptr) {
    return pbStoreDecodeResultCreateSuccess(store, header);
}

Result failure(const Ref<PbStoreDecodeError>& error) {
    return pbStoreDecodeResultCreateError(error);
}

Result failure(int64_t code, PbLocation* location = nullptr) {
    return failure(pbStoreDecodeErrorCreate(code, location));
}

Result decodeJson(PbBuffer* buffer, PbLocation* location) {
    const Ref result = pbJsonDecode(buffer, location);
    if (const Ref error = pbJsonDecodeResultError(result)) {
        return failure(pbStoreDecodeErrorCreateWithJsonDecodeError(error));
    }
    const Ref value = pbJsonDecodeResultValue(result);
    if (!pbJsonValueIsObject(value) && !pbJsonValueIsArray(value)) {
        return failure(PB_STORE_DECODE_ERROR_CODE_JSON_VALUE, Ref(pbJsonValueLocation(value)));
    }
    return success(pbJsonConvertToStore(value));
}

Result decodeLegacyBinary(PbBuffer* buffer) {
    const Ref store = pbStoreLegacyBinaryTryDecodeFromBuffer(buffer);
    return store ? success(store) : failure(PB_STORE_DECODE_ERROR_CODE_LEGACY_BINARY_ENCODING);
}

Result decodeLegacyText(PbBuffer* buffer) {
    const Ref store = pbStoreLegacyTextTryDecodeFromBuffer(buffer, PB_CHARSET_UTF_8, 0, PB_NLF_FLAGS_ALL);
    return store ? success(store) : failure(PB_STORE_DECODE_ERROR_CODE_ENCODING);
}

Result decodeByGuessing(PbBuffer* body, PbLocation* location) {
    for (const int64_t encoding : {PB_STORE_ENCODING_HEADERLESS_STANDARD, PB_STORE_ENCODING_HEADERLESS_JSON,
                                   PB_STORE_ENCODING_HEADERLESS_LEGACY_BINARY}) {
        if (Result result = pbStoreDecodeHeaderless(body, location, encoding); pbStoreDecodeResultIsSuccess(result)) {
            return result;
        }
    }
    return decodeLegacyText(body);
}

Result decodeAfterFrame(PbHeaderDecodeResult* frame) {
    const Ref header = pbStoreHeaderTryDecodeFromHeader(Ref(pbHeaderDecodeResultHeader(frame)));
    if (!header) {
        return failure(PB_STORE_DECODE_ERROR_CODE_HEADER);
    }
    const Ref body = pbHeaderDecodeResultTrailing(frame);
    const Ref location = pbHeaderDecodeResultTrailingBaseLocation(frame);
    const int64_t encoding = pbStoreHeaderEncoding(header);
    const Result result = encoding == -1
                              ? decodeByGuessing(body, location)
                              : Ref(pbStoreDecodeHeaderless(body, location, pbStoreEncodingToHeaderless(encoding)));
    return pbStoreDecodeResultIsSuccess(result) ? success(pbStoreDecodeResultStore(result), header) : result;
}

}  // namespace

PB_DEFINE_COMPONENT(pb___StoreEncoding, encodings);

PB_DEFINE_CHECKED_NAMES(pbStoreEncoding, encodings, PB_STORE_ENCODING_OK, "PB_STORE_ENCODING_OK( encoding )");

bool pbStoreEncodingIsHeaderless(int64_t encoding) {
    PB_ASSERT_AS(PB_STORE_ENCODING_OK(encoding), "PB_STORE_ENCODING_OK( encoding )");
    return encoding >= PB_STORE_ENCODING_HEADERLESS_STANDARD;
}

int64_t pbStoreEncodingToHeaderless(int64_t encoding) {
    return pbStoreEncodingIsHeaderless(encoding) ? encoding : encoding + PB_STORE_ENCODING_HEADERLESS_STANDARD;
}

PB_NEW(PbBuffer) pbStoreEncode(PbStore* store, PbStoreHeader* storeHeader) {
    const int64_t encoding = pbStoreHeaderHasEncoding(storeHeader) ? pbStoreHeaderEncoding(storeHeader)
                                                                   : int64_t{PB_STORE_ENCODING_STANDARD};
    const Ref body = pbStoreEncodeHeaderless(store, pbStoreEncodingToHeaderless(encoding));
    if (pbStoreEncodingIsHeaderless(encoding)) {
        return body;
    }
    Ref bytes = pbHeaderEncode(Ref(pbStoreHeaderEncodeToHeader(storeHeader)));
    pbBufferAppend(bytes.slot(), body);
    return bytes;
}

PB_NEW(PbBuffer) pbStoreEncodeHeaderless(PbStore* store, int64_t encoding) {
    PB_ASSERT(store);
    PB_ASSERT_AS(pbStoreEncodingIsHeaderless(encoding), "pbStoreEncodingIsHeaderless( encoding )");
    switch (encoding) {
    case PB_STORE_ENCODING_HEADERLESS_JSON:
        return pbJsonEncode(Ref(pbJsonConvertFromStore(store)));
    case PB_STORE_ENCODING_HEADERLESS_LEGACY_TEXT:
        return pbStoreLegacyTextTryEncodeToBuffer(store, PB_CHARSET_UTF_8, 0, PB_NLF_FLAG_LF);
    case PB_STORE_ENCODING_HEADERLESS_LEGACY_BINARY:
        return pbStoreLegacyBinaryEncodeToBuffer(store);
    default:
        return pb___StoreEncodeStandard(store);
    }
}

PB_NEW(PbStoreDecodeResult) pbStoreDecode(PbBuffer* buffer, PbLocation* location) {
    const Ref frame = pbHeaderDecode(buffer, location);
    const Ref error = pbHeaderDecodeResultError(frame);
    if (!error) {
        return decodeAfterFrame(frame);
    }
    if (pbHeaderDecodeErrorCode(error) == PB_HEADER_DECODE_ERROR_CODE_HEADER_START) {
        return decodeByGuessing(buffer, location);
    }
    return failure(pbStoreDecodeErrorCreateWithHeaderDecodeError(error));
}

PB_NEW(PbStoreDecodeResult) pbStoreDecodeHeaderless(PbBuffer* buffer, PbLocation* location, int64_t encoding) {
    PB_ASSERT(buffer);
    PB_ASSERT_AS(pbStoreEncodingIsHeaderless(encoding), "pbStoreEncodingIsHeaderless( encoding )");
    switch (encoding) {
    case PB_STORE_ENCODING_HEADERLESS_JSON:
        return decodeJson(buffer, location);
    case PB_STORE_ENCODING_HEADERLESS_LEGACY_TEXT:
        return decodeLegacyText(buffer);
    case PB_STORE_ENCODING_HEADERLESS_LEGACY_BINARY:
        return decodeLegacyBinary(buffer);
    default:
        return pb___StoreDecodeStandard(buffer, location);
    }
}

PB_NEW(PbStore) pbStoreTryDecode(PbBuffer* buffer, PbLocation* location, PbStoreHeader** storeHeader) {
    const Result result = pbStoreDecode(buffer, location);
    if (storeHeader) {
        pb::assign(storeHeader, pbStoreDecodeResultHeader(result));
    }
    return pbStoreDecodeResultStore(result);
}
