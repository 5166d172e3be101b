#include <pb/pb_json_convert.h>
#include <pb/pb_json_decode.h>
#include <pb/pb_json_encode.h>
#include <pb/pb_json_flags.h>

#include "fuzz/fuzz.hpp"

void fuzz::run(std::string_view input) {
    Ref options = pbJsonOptionsCreate();
    pbJsonOptionsSetFlags(options.slot(), choose(input, 16));
    const Ref value = pbJsonDecodeResultValue(Ref(pbJsonDecodeWithOptions(pb::buffer(input), options, nullptr)));
    if (value) {
        PB_ASSERT(pbJsonDecodeResultIsSuccess(Ref(pbJsonDecodeString(Ref(pbJsonEncodeToString(value)), nullptr))));
    }
    if (value && (pbJsonValueIsObject(value) || pbJsonValueIsArray(value))) {
        const Ref store = pbJsonConvertToStore(value);
    }
}
