/// A lookup of the addresses of a domain name. All queries for exactly the same name on one stack share one lookup,
/// while it is pending and for as long as the stack caches its outcome.
#pragma once

#include <in/in_stack.h>

PB_DECLARE_CLASS(IN_API, InDnsQueryAddresses, inDnsQueryAddresses);

/// The name must pass `inDnsIdnaDomainNameOk`, and counts as fully qualified. The anchor may be null.
IN_API PB_NEW(InDnsQueryAddresses) inDnsQueryAddressesCreate(InStack* stack, PbString* domainName, TrAnchor* anchor);
IN_API void inDnsQueryAddressesTraceCompleteAnchor(InDnsQueryAddresses* query, TrAnchor* anchor);

IN_API PB_NEW(InStack) inDnsQueryAddressesStack(InDnsQueryAddresses* query);
IN_API PB_NEW(PbString) inDnsQueryAddressesDomainName(InDnsQueryAddresses* query);

/// With a result or with an error.
IN_API bool inDnsQueryAddressesEnd(InDnsQueryAddresses* query);
IN_API void inDnsQueryAddressesEndAddSignalable(InDnsQueryAddresses* query, PbSignalable* signalable);
IN_API void inDnsQueryAddressesEndDelSignalable(InDnsQueryAddresses* query, PbSignalable* signalable);

/// Nothing was found, the stack's options disable such lookups, or the stack's address changed meanwhile.
IN_API bool inDnsQueryAddressesError(InDnsQueryAddresses* query);
IN_API void inDnsQueryAddressesErrorAddSignalable(InDnsQueryAddresses* query, PbSignalable* signalable);
IN_API void inDnsQueryAddressesErrorDelSignalable(InDnsQueryAddresses* query, PbSignalable* signalable);

/// Each address once, in ascending order. Null before the end and after an error, when the length is 0.
IN_API PB_NEW(PbVector) inDnsQueryAddressesAddressesVector(InDnsQueryAddresses* query);
IN_API int64_t inDnsQueryAddressesAddressesLength(InDnsQueryAddresses* query);
IN_API PB_NEW(InAddress) inDnsQueryAddressesAddressAt(InDnsQueryAddresses* query, int64_t index);

/// The one to connect to: of the version of the stack's address if possible, and with the most leading bits in common
/// with it. Null without a result.
IN_API PB_NEW(InAddress) inDnsQueryAddressesBestAddress(InDnsQueryAddresses* query);
