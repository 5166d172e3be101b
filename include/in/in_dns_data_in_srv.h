/// The data of an SRV record (RFC 2782); a copy-on-write value. The numbers are 0 to 65535. Values order by descending
/// priority, then by weight, target and port, and print as "priority weight port target".
#pragma once

#include <in/in_module.h>

PB_DECLARE_CLASS(IN_API, InDnsDataInSrv, inDnsDataInSrv);

IN_API PB_NEW(InDnsDataInSrv) inDnsDataInSrvCreate(int64_t priority, int64_t weight, int64_t port,
                                                   PbString* optionalTarget);
IN_API PB_NEW(InDnsDataInSrv) inDnsDataInSrvCreateFrom(InDnsDataInSrv* source);

IN_API int64_t inDnsDataInSrvPriority(InDnsDataInSrv* srv);
IN_API void inDnsDataInSrvSetPriority(InDnsDataInSrv** srv, int64_t priority);
IN_API int64_t inDnsDataInSrvWeight(InDnsDataInSrv* srv);
IN_API void inDnsDataInSrvSetWeight(InDnsDataInSrv** srv, int64_t weight);
IN_API int64_t inDnsDataInSrvPort(InDnsDataInSrv* srv);
IN_API void inDnsDataInSrvSetPort(InDnsDataInSrv** srv, int64_t port);

/// A valid domain name; null for the root, which says that the service is not offered.
IN_API PB_NEW(PbString) inDnsDataInSrvTarget(InDnsDataInSrv* srv);
IN_API bool inDnsDataInSrvHasTarget(InDnsDataInSrv* srv);
IN_API void inDnsDataInSrvSetTarget(InDnsDataInSrv** srv, PbString* idn);
IN_API void inDnsDataInSrvDelTarget(InDnsDataInSrv** srv);

/// The records in the order to try them: by ascending priority, and within one priority drawn at random by weight,
/// with those of weight 0 last.
IN_API PB_NEW(PbVector) inDnsDataInSrvVectorOrder(PbVector* vec);
