/// One host whose addresses a filter permits; a copy-on-write value.
#pragma once

#include <in/in_address.h>
#include <in/in_filter_entry_flags.h>

PB_DECLARE_CLASS(IN_API, InFilterEntry, inFilterEntry);

/// The host is a domain name or the text of an address. The entry permits nothing until it is given flags.
IN_API PB_NEW(InFilterEntry) inFilterEntryCreate(PbString* host);
IN_API PB_NEW(InFilterEntry) inFilterEntryCreateFrom(InFilterEntry* source);

/// Each key is its field's name in lower camel case.
IN_API PB_NEW(PbStore) inFilterEntryStore(InFilterEntry* entry);
/// Null without a valid "host"; whatever else is missing or invalid is passed over.
IN_API PB_NEW(InFilterEntry) inFilterEntryTryRestore(PbStore* store);

IN_API PB_NEW(PbString) inFilterEntryHost(InFilterEntry* entry);
IN_API void inFilterEntrySetHost(InFilterEntry** entry, PbString* host);

IN_API int64_t inFilterEntryFlags(InFilterEntry* entry);
IN_API void inFilterEntrySetFlags(InFilterEntry** entry, int64_t flags);

/// Only the host's addresses of this version count; -1 for those of both.
IN_API int64_t inFilterEntryAddressVersion(InFilterEntry* entry);
IN_API bool inFilterEntryHasAddressVersion(InFilterEntry* entry);
IN_API void inFilterEntrySetAddressVersion(InFilterEntry** entry, int64_t version);
IN_API void inFilterEntryDelAddressVersion(InFilterEntry** entry);

/// How many leading bits an address must share with one of the host's; -1 for all. More than it has permit nothing.
IN_API int64_t inFilterEntryAddressMatchingBits(InFilterEntry* entry);
IN_API bool inFilterEntryHasAddressMatchingBits(InFilterEntry* entry);
IN_API void inFilterEntrySetAddressMatchingBits(InFilterEntry** entry, int64_t bits);
IN_API void inFilterEntryDelAddressMatchingBits(InFilterEntry** entry);

/// Strings such as "_sip._udp", which must pass `inDnsIdnaDomainNameOk`.
IN_API int64_t inFilterEntryDnsSrvPrefixesLength(InFilterEntry* entry);
IN_API PB_NEW(PbVector) inFilterEntryDnsSrvPrefixesVector(InFilterEntry* entry);
IN_API void inFilterEntrySetDnsSrvPrefixesVector(InFilterEntry** entry, PbVector* vec);
IN_API void inFilterEntryClearDnsSrvPrefixes(InFilterEntry** entry);
IN_API PB_NEW(PbString) inFilterEntryDnsSrvPrefixAt(InFilterEntry* entry, int64_t index);
IN_API void inFilterEntrySetDnsSrvPrefixAt(InFilterEntry** entry, int64_t index, PbString* dnsSrvPrefix);
IN_API void inFilterEntryDelDnsSrvPrefixAt(InFilterEntry** entry, int64_t index);
IN_API void inFilterEntryAppendDnsSrvPrefix(InFilterEntry** entry, PbString* dnsSrvPrefix);
IN_API void inFilterEntryPrependDnsSrvPrefix(InFilterEntry** entry, PbString* dnsSrvPrefix);
IN_API void inFilterEntryInsertDnsSrvPrefix(InFilterEntry** entry, int64_t index, PbString* dnsSrvPrefix);
