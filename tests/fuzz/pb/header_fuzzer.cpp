// Whole store files: the header frame, what it says about the writer, and the guessing of an encoding.

#include <pb/pb_location.h>
#include <pb/pb_store_encoding.h>

#include "fuzz/fuzz.hpp"

void fuzz::run(std::string_view input) {
    Ref<PbStoreHeader> header;
    const Ref store = pbStoreTryDecode(pb::buffer(input), Ref(pbLocationCreate()), header.slot());
    if (store && header) {
        PB_ASSERT(Ref(pbStoreEncode(store, header)));
    }
}
