// A path's Unix text must lead to the same place when it is read again.

#include <pb/pb_path.h>
#include <pb/pb_vector.h>

#include "fuzz/fuzz.hpp"

void fuzz::run(std::string_view input) {
    const Ref path = pbPathTryDecode(pb::string(input));
    if (const Ref text = pb::convert(path, pbPathUnixTryEncode); text && pbStringLength(text) > 0) {
        const Ref again = pbPathUnixTryDecode(text);
        PB_ASSERT(again && pbPathUp(again) == pbPathUp(path));
        PB_ASSERT(pbVectorEquals(Ref(pbPathComponentsVector(again)), Ref(pbPathComponentsVector(path))));
    }
    const Ref windowsText = pb::convert(path, pbPathWindowsTryEncode);
}
