// Each encoding of stores. What was read must be written in a form that reads, and then stays as it is; the decoder
// that guesses the encoding must read it as the same store.

#include <pb/pb_location.h>
#include <pb/pb_message.h>
#include <pb/pb_store_encoding.h>

#include "fuzz/fuzz.hpp"

void fuzz::run(std::string_view input) {
    const int64_t encoding = PB_STORE_ENCODING_HEADERLESS_STANDARD + choose(input, 4);
    const Ref result = pbStoreDecodeHeaderless(pb::buffer(input), Ref(pbLocationCreate()), encoding);
    if (const Ref error = pbStoreDecodeResultError(result)) {
        PB_ASSERT(Ref(pbStoreDecodeErrorToMessage(error)));
        return;
    }
    const Ref written = pbStoreEncodeHeaderless(Ref(pbStoreDecodeResultStore(result)), encoding);
    const Ref readBack = pbStoreDecodeResultStore(Ref(pbStoreDecodeHeaderless(written, nullptr, encoding)));
    PB_ASSERT(readBack);
    PB_ASSERT(pbBufferEquals(written, Ref(pbStoreEncodeHeaderless(readBack, encoding))));
    const Ref guessed = pbStoreDecodeResultStore(Ref(pbStoreDecode(written, nullptr)));
    PB_ASSERT(guessed && pbBufferEquals(written, Ref(pbStoreEncodeHeaderless(guessed, encoding))));
}
