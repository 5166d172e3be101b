#pragma once

#include <in/in_address.h>
#include <in/in_dns_idna.h>

namespace in {

/// Whether the text is a domain name or an address.
inline bool hostOk(PbString* pbs) {
    PB_ASSERT(pbs);
    return inDnsIdnaDomainNameOk(pbs) || Ref(inAddressTryCreateFromString(pbs));
}

}  // namespace in
