/*
 * Reads and decodes a store from a secret file, and turns each failure into an error message. The
 * file must first pass the checks of pb___PathSecretReadBuffer, whose reason goes into the
 * message.
 */
#include <pb/pb_path_trust.h>

#include <pb/pb_location.h>
#include <pb/pb_store_encoding.h>
#include <pb/cxx/format.hpp>
#include <pb/cxx/string.hpp>

PB_NEW(PbStore) pb___PathSecretReadStoreStrictly(PbPath* path, PbStoreHeader** optionalHeader,
                                                 PbMessage** optionalError) {
    PB_ASSERT(path);
    // Cleared first, so that no failure leaves an old header with the caller.
    pb::giveOut(optionalHeader, Ref<PbStoreHeader>());
    const auto fail = [&](Ref<PbMessage> error) {
        pb::giveOut(optionalError, error);
        return nullptr;
    };
    Ref<PbString> distrust;
    const Ref content = pb___PathSecretReadBuffer(path, -1, distrust.slot());
    if (!content) {
        return fail(pbMessageCreate(PB_MESSAGE_LEVEL_ERROR, nullptr, pb::format("%o: %s", path, distrust)));
    }
    Ref start = pbLocationCreateWithPath(path);
    // Counting starts at 1, so that decoding errors give places within the file.
    pbLocationSetLine(start.slot(), 1);
    pbLocationSetColumn(start.slot(), 1);
    Ref result = pbStoreDecode(content, start);
    // Text that decodes but has no header is decoded again by the headerless rules. That second
    // result replaces the first, so its error counts below.
    if (pbStoreDecodeResultIsSuccess(result) && !pbStoreDecodeResultHasHeader(result)) {
        result = pbStoreDecodeHeaderless(content, start, PB_STORE_ENCODING_HEADERLESS_STANDARD);
    }
    if (const Ref error = pbStoreDecodeResultError(result)) {
        return fail(pbStoreDecodeErrorToMessage(error));
    }
    pb::giveOut(optionalHeader, Ref(pbStoreDecodeResultHeader(result)));
    return pbStoreDecodeResultStore(result);
}
