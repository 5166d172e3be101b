#pragma once

#include <pb/pb_decoder.h>

namespace csipc {

/// The rest of a payload as one String that passes the check; otherwise null.
inline Ref<PbString> decodeFinalName(PbDecoder* payload, bool (*nameOk)(PbString*)) {
    Ref<PbString> name;
    const bool valid =
        pbDecoderTryDecodeString(payload, name.slot()) && pbDecoderRemaining(payload) == 0 && nameOk(name);
    return valid ? name : nullptr;
}

}  // namespace csipc
