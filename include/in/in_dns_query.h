/// Lookups that block the calling thread until they end, the abort signal is asserted or the "maxBlockDuration" of the
/// stack's DNS options has passed. Without a result they give null or an empty vector; a lookup that is still pending
/// goes on, for later callers. The abort signal and the anchor may be null.
#pragma once

#include <in/in_stack.h>
#include <pb/pb_signal.h>

/// The best address, as `inDnsQueryAddressesBestAddress` chooses it.
IN_API PB_NEW(InAddress) inDnsQueryAddressForDomainName(InStack* stack, PbString* domainName, PbSignal* abortSignal,
                                                        TrAnchor* anchor);
IN_API PB_NEW(PbVector) inDnsQueryAddressesVectorForDomainName(InStack* stack, PbString* domainName,
                                                               PbSignal* abortSignal, TrAnchor* anchor);

IN_API PB_NEW(PbString) inDnsQueryDomainNameForAddress(InStack* stack, InAddress* address, PbSignal* abortSignal,
                                                       TrAnchor* anchor);
IN_API PB_NEW(PbVector) inDnsQueryDomainNamesVectorForAddress(InStack* stack, InAddress* address, PbSignal* abortSignal,
                                                              TrAnchor* anchor);

/// InDnsDataInSrv values, in the order to try them.
IN_API PB_NEW(PbVector) inDnsQuerySrv(InStack* stack, PbString* service, PbSignal* abortSignal, TrAnchor* anchor);
