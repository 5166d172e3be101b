/// Helpers for the tests of JSON.
#pragma once

#include <pb/pb_json_decode.h>
#include <pb/pb_json_encode.h>
#include <pb/cxx/string.hpp>

namespace test {

inline Ref<PbJsonOptions> jsonOptions(int64_t flags) {
    Ref options = pbJsonOptionsCreate();
    pbJsonOptionsSetFlags(options.slot(), flags);
    return options;
}

/// Null if the text is no JSON.
inline Ref<PbJsonValue> parseJson(std::string_view text, int64_t flags = 0) {
    return pbJsonDecodeResultValue(Ref(pbJsonDecodeStringWithOptions(pb::string(text), jsonOptions(flags), nullptr)));
}

inline std::string packedJson(const Ref<PbJsonValue>& value) {
    return pb::utf8(
        Ref(pbJsonEncodeToStringWithFlags(value, PB_JSON_FLAG_ENCODE_SINGLE_LINE | PB_JSON_FLAG_ENCODE_PACKED)));
}

}  // namespace test
