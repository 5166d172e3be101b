#include <in/in_network.h>

#include "fuzz/fuzz.hpp"

void fuzz::run(std::string_view input) {
    const Ref text = pb::string(input);
    if (const Ref network = inNetworkTryCreateFromString(text)) {
        PB_ASSERT(pb::equal(network, Ref(inNetworkTryCreateFromString(Ref(inNetworkToString(network))))));
    }
    if (const Ref address = inAddressTryCreateFromHost(text)) {
        PB_ASSERT(pb::equal(address, Ref(inAddressTryCreateFromHost(Ref(inAddressToHost(address))))));
    }
}
