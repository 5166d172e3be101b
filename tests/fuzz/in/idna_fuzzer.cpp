#include <in/in.h>

#include "fuzz/fuzz.hpp"

void fuzz::run(std::string_view input) {
    const Ref text = pb::string(input);
    if (inDnsIdnaDomainNameOk(text)) {
        PB_ASSERT(Ref(inDnsIdnaDomainNameToAscii(text)) && Ref(inDnsIdnaDomainNameToUnicode(text)));
    }
    if (const Ref encoded = inDnsPunycodeTryEncode(text, 256)) {
        PB_ASSERT(pb::equal(text, Ref(inDnsPunycodeTryDecode(encoded, 256))));
    }
    const Ref decoded = inDnsPunycodeTryDecode(text, 256);
}
