#include <pb/pb_store_encoding.h>

#include <pb/pb_buffer.h>
#include <pb/pb_charset.h>
#include <pb/pb_header_decode_result.h>
#include <pb/pb_json_convert.h>
#include <pb/pb_json_decode.h>
#include <pb/pb_json_encode.h>
#include <pb/pb_json_flags.h>
#include <pb/pb_json_options.h>
#include <pb/pb_location.h>
#include <pb/pb_nlf_flags.h>
#include <pb/pb_store.h>
#include <pb/pb_store_legacy.h>
#include <pb/cxx/dict.hpp>
#include <pb/cxx/names.hpp>
#include <pb/cxx/string.hpp>
#include <pb/cxx/vector.hpp>

#include <utility>

#include "base/store.hpp"
#include "base/store_standard.hpp"
#include "deprecated/store_text.hpp"
#include "json/value.hpp"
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

/// The object or array that lies deeper than `levels` stores below `value`, if any. The JSON reader gives the values of
/// the innermost store a level of their own, so it takes an empty object or array there as well.
PbJsonValue* tooDeepForStores(PbJsonValue* value, int levels) {
    if (!value->members && !value->elements) {
        return nullptr;
    }
    if (levels == 0) {
        return value;
    }
    if (value->elements) {
        for (PbJsonValue* element : pb::elements<PbJsonValue>(value->elements)) {
            if (PbJsonValue* deeper = tooDeepForStores(element, levels - 1)) {
                return deeper;
            }
        }
        return nullptr;
    }
    for (const auto [name, member] : pb::entries<PbString, PbJsonValue>(value->members)) {
        if (PbJsonValue* deeper = tooDeepForStores(member, levels - 1)) {
            return deeper;
        }
    }
    return nullptr;
}

/// Locations slow the JSON reader down by about a sixth, so a text is read without them, and again with them only to
/// say where it fails. The values of the innermost store lie one level deeper than it does.
Result decodeJson(PbBuffer* buffer, PbLocation* location, int64_t flags) {
    Ref options = pbJsonOptionsCreate();
    pbJsonOptionsSetFlags(options.slot(), flags);
    pbJsonOptionsSetDecodeMaxDepth(options.slot(), PB___STORE_MAX_DEPTH + 1);
    const Ref result = pbJsonDecodeWithOptions(buffer, options, location);
    if (const Ref error = pbJsonDecodeResultError(result)) {
        return failure(pbStoreDecodeErrorCreateWithJsonDecodeError(error));
    }
    const Ref value = pbJsonDecodeResultValue(result);
    if (!pbJsonValueIsObject(value) && !pbJsonValueIsArray(value)) {
        return failure(PB_STORE_DECODE_ERROR_CODE_JSON_VALUE, Ref(pbJsonValueLocation(value)));
    }
    if (PbJsonValue* deeper = tooDeepForStores(value, PB___STORE_MAX_DEPTH)) {
        return failure(pbStoreDecodeErrorCreateWithJsonDecodeError(
            Ref(pbJsonDecodeErrorCreate(PB_JSON_DECODE_ERROR_CODE_DEPTH, deeper->location))));
    }
    return success(pbJsonConvertToStore(value));
}

Result decodeJsonLocatingErrors(PbBuffer* buffer, PbLocation* location) {
    Result result = decodeJson(buffer, location, 0);
    return pbStoreDecodeResultIsSuccess(result) ? result
                                                : decodeJson(buffer, location, PB___JSON_FLAG_DECODE_LOCATIONS);
}

Result decodeLegacyBinary(PbBuffer* buffer) {
    const Ref store = pbStoreLegacyBinaryTryDecodeFromBuffer(buffer);
    return store ? success(store) : failure(PB_STORE_DECODE_ERROR_CODE_LEGACY_BINARY_ENCODING);
}

/// Without charset flags the lines cannot fail to read, so only a store nested too deep fails the reading.
Result decodeLegacyText(PbBuffer* buffer) {
    const Ref store = pbStoreLegacyTextTryDecodeFromBuffer(buffer, PB_CHARSET_UTF_8, 0, PB_NLF_FLAGS_ALL);
    return store ? success(store) : failure(PB_STORE_DECODE_ERROR_CODE_DEPTH);
}

bool isArray(PbStoreDecodeResult* result) {
    return pbStoreHints(Ref(pbStoreDecodeResultStore(result))) & PB_STORE_HINT_ARRAY;
}

/// Line and column, which both readers count from the same base.
std::pair<int64_t, int64_t> placeOf(PbStoreDecodeError* error) {
    const Ref location = pbStoreDecodeErrorLocation(error);
    return {pbLocationLine(location), pbLocationColumn(location)};
}

/// Of the standard and the JSON reading, the one that came further says what is wrong: the other one stopped where the
/// text ceased to look like its encoding. A JSON value that is no object or array was read whole. A text that is not
/// UTF-8 fails in both alike, and the standard reader's error then claims no place.
Result likelierError(Result standard, Result json) {
    const Ref standardError = pbStoreDecodeResultError(standard);
    const Ref jsonError = pbStoreDecodeResultError(json);
    if (pbStoreDecodeErrorCode(jsonError) == PB_STORE_DECODE_ERROR_CODE_JSON_VALUE) {
        return json;
    }
    if (pbStoreDecodeErrorCode(standardError) == PB_STORE_DECODE_ERROR_CODE_CHARSET) {
        return standard;
    }
    return placeOf(jsonError) > placeOf(standardError) ? json : standard;
}

/// The standard reading comes first, but JSON in its default layout is an array to it as well, of words such as ","
/// and "null,". So an array is JSON when the JSON reader takes it; the arrays of the standard writer that it takes
/// hold one item on each level, and read the same either way. The legacy text reading skips every line it cannot use,
/// and counts only when it reads every line whole: a text that only has such lines here and there is broken text of
/// another encoding, and its own reading says where.
Result decodeByGuessing(PbBuffer* body, PbLocation* location) {
    Result standard = pb___StoreDecodeStandard(body, location);
    if (pbStoreDecodeResultIsSuccess(standard) && !isArray(standard)) {
        return standard;
    }
    if (Result json = decodeJson(body, location, 0); pbStoreDecodeResultIsSuccess(json)) {
        return json;
    }
    if (pbStoreDecodeResultIsSuccess(standard)) {
        return standard;
    }
    if (Result binary = decodeLegacyBinary(body); pbStoreDecodeResultIsSuccess(binary)) {
        return binary;
    }
    if (const std::optional store = pb___StoreLegacyTextTryDecodeWhole(body)) {
        return *store ? success(*store) : failure(PB_STORE_DECODE_ERROR_CODE_DEPTH);
    }
    return likelierError(standard, decodeJson(body, location, PB___JSON_FLAG_DECODE_LOCATIONS));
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

PB_DEFINE_CHECKED_NAMES(
    pbStoreEncodingFromString,
    pbStoreEncodingToString,
    encodings,
    PB_STORE_ENCODING_OK,
    "PB_STORE_ENCODING_OK( encoding )");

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
        return decodeJsonLocatingErrors(buffer, location);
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
