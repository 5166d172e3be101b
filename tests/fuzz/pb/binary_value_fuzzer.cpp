// The values of IPC payloads, in an order that the input's first bytes choose.

#include <pb/pb_decoder.h>

#include "fuzz/fuzz.hpp"

namespace {

template <class T, auto decodeFunc>
bool decodeObject(PbDecoder* decoder) {
    Ref<T> value;
    return decodeFunc(decoder, value.slot());
}

template <class T, auto decodeFunc>
bool decodeScalar(PbDecoder* decoder) {
    T value;
    return decodeFunc(decoder, &value);
}

constexpr bool (*decoders[])(PbDecoder*) = {
    decodeScalar<bool, pbDecoderTryDecodeBool>,
    decodeScalar<int64_t, pbDecoderTryDecodeInt>,
    decodeScalar<PbChar, pbDecoderTryDecodeChar>,
    decodeObject<PbString, pbDecoderTryDecodeOptionalString>,
    decodeObject<PbBuffer, pbDecoderTryDecodeOptionalBuffer>,
    decodeObject<PbVector, pbDecoderTryDecodeOptionalStringVector>,
    decodeObject<PbIdentifier, pbDecoderTryDecodeOptionalIdentifier>,
    decodeObject<PbStore, pbDecoderTryDecodeOptionalStore>,
};

}  // namespace

void fuzz::run(std::string_view input) {
    const int64_t choices[] = {choose(input, std::size(decoders)), choose(input, std::size(decoders))};
    const Ref decoder = pbDecoderCreate(pb::buffer(input));
    for (const int64_t choice : choices) {
        const bool decoded = decoders[choice](decoder);
        PB_ASSERT(!decoded || !pbDecoderError(decoder));
        PB_ASSERT(pbDecoderRemaining(decoder) >= 0);
    }
}
