/// A lookup of the SRV records of a service, such as _sip._udp.example.org. All queries for exactly the same name on
/// one stack share one lookup, while it is pending and for as long as the stack caches its outcome.
#pragma once

#include <in/in_dns_data_in_srv.h>
#include <in/in_stack.h>

PB_DECLARE_CLASS(IN_API, InDnsQuerySrv, inDnsQuerySrv);

/// The name must pass `inDnsIdnaDomainNameOk`, and counts as fully qualified. The anchor may be null.
IN_API PB_NEW(InDnsQuerySrv) inDnsQuerySrvCreate(InStack* stack, PbString* service, TrAnchor* anchor);
IN_API void inDnsQuerySrvTraceCompleteAnchor(InDnsQuerySrv* query, TrAnchor* anchor);

IN_API PB_NEW(InStack) inDnsQuerySrvStack(InDnsQuerySrv* query);
IN_API PB_NEW(PbString) inDnsQuerySrvService(InDnsQuerySrv* query);

/// With a result or with an error.
IN_API bool inDnsQuerySrvEnd(InDnsQuerySrv* query);
IN_API void inDnsQuerySrvEndAddSignalable(InDnsQuerySrv* query, PbSignalable* signalable);
IN_API void inDnsQuerySrvEndDelSignalable(InDnsQuerySrv* query, PbSignalable* signalable);

/// Nothing was found, the stack's options disable such lookups, or the stack's address changed meanwhile.
IN_API bool inDnsQuerySrvError(InDnsQuerySrv* query);
IN_API void inDnsQuerySrvErrorAddSignalable(InDnsQuerySrv* query, PbSignalable* signalable);
IN_API void inDnsQuerySrvErrorDelSignalable(InDnsQuerySrv* query, PbSignalable* signalable);

/// Each record once, in the order to try them. Null before the end and after an error, when the length is 0.
IN_API PB_NEW(PbVector) inDnsQuerySrvDataInSrvsVector(InDnsQuerySrv* query);
IN_API int64_t inDnsQuerySrvDataInSrvsLength(InDnsQuerySrv* query);
IN_API PB_NEW(InDnsDataInSrv) inDnsQuerySrvDataInSrvAt(InDnsQuerySrv* query, int64_t index);
