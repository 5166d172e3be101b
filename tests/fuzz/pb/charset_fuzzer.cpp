#include <pb/pb_charset.h>

#include "fuzz/fuzz.hpp"

void fuzz::run(std::string_view input) {
    const int64_t charset = choose(input, PB_CHARSET_UTF_32_LE + 1);
    const int64_t flags = choose(input, 16);
    const Ref decoded = pbCharsetTryConvertBufferToStringWithFlags(charset, pb::buffer(input), flags);
    const Ref encoded = pbCharsetTryConvertStringToBufferWithFlags(charset, pb::string(input), flags);
    PB_ASSERT((decoded && encoded) || (flags & PB_CHARSET_FLAG_ABORT_ON_INVALID_CHARACTER));
}
