/// A reverse lookup. All queries for one address on one stack share one lookup, while it is pending and for as long as
/// the stack caches its outcome. The name of an address that has none is its numeric text.
#pragma once

#include <in/in_stack.h>

PB_DECLARE_CLASS(IN_API, InDnsQueryDomainNames, inDnsQueryDomainNames);

/// The anchor may be null.
IN_API PB_NEW(InDnsQueryDomainNames) inDnsQueryDomainNamesCreate(InStack* stack, InAddress* address, TrAnchor* anchor);
IN_API void inDnsQueryDomainNamesTraceCompleteAnchor(InDnsQueryDomainNames* query, TrAnchor* anchor);

IN_API PB_NEW(InStack) inDnsQueryDomainNamesStack(InDnsQueryDomainNames* query);
IN_API PB_NEW(InAddress) inDnsQueryDomainNamesAddress(InDnsQueryDomainNames* query);

/// With a result or with an error.
IN_API bool inDnsQueryDomainNamesEnd(InDnsQueryDomainNames* query);
IN_API void inDnsQueryDomainNamesEndAddSignalable(InDnsQueryDomainNames* query, PbSignalable* signalable);
IN_API void inDnsQueryDomainNamesEndDelSignalable(InDnsQueryDomainNames* query, PbSignalable* signalable);

/// Nothing was found, the stack's options disable such lookups, or the stack's address changed meanwhile.
IN_API bool inDnsQueryDomainNamesError(InDnsQueryDomainNames* query);
IN_API void inDnsQueryDomainNamesErrorAddSignalable(InDnsQueryDomainNames* query, PbSignalable* signalable);
IN_API void inDnsQueryDomainNamesErrorDelSignalable(InDnsQueryDomainNames* query, PbSignalable* signalable);

/// One valid name, in its Unicode form. Null before the end and after an error, when the length is 0.
IN_API PB_NEW(PbVector) inDnsQueryDomainNamesDomainNamesVector(InDnsQueryDomainNames* query);
IN_API int64_t inDnsQueryDomainNamesDomainNamesLength(InDnsQueryDomainNames* query);
IN_API PB_NEW(PbString) inDnsQueryDomainNamesDomainNameAt(InDnsQueryDomainNames* query, int64_t index);
