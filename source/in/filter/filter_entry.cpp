#include <in/in_filter_entry.h>

#include <in/in_dns_idna.h>
#include <pb/pb_string.h>
#include <pb/cxx/store.hpp>
#include <pb/cxx/vector.hpp>

#include "base/host.hpp"
#include "base/list.hpp"

struct InFilterEntry : pb::Object<InFilterEntry> {
    Ref<PbString> host;
    int64_t flags = 0;
    std::optional<int64_t> addressVersion;
    std::optional<int64_t> addressMatchingBits;
    Ref<PbVector> dnsSrvPrefixes = pbVectorCreate();
};
PB_DEFINE_CLASS(InFilterEntry, inFilterEntry, IN_FILTER_ENTRY);

IN_DEFINE_LIST(
    InFilterEntry,
    inFilterEntryDnsSrvPrefixesLength,
    inFilterEntryDnsSrvPrefixesVector,
    inFilterEntryDnsSrvPrefixAt,
    dnsSrvPrefixes,
    PbString);

void inFilterEntryInsertDnsSrvPrefix(InFilterEntry** self, int64_t index, PbString* dnsSrvPrefix) {
    PB_ASSERT_AS(inDnsIdnaDomainNameOk(dnsSrvPrefix), "inDnsIdnaDomainNameOk( dnsSrvPrefix )");
    pbVectorInsertObj(pb::unshare(self).dnsSrvPrefixes.slot(), index, pb::obj(dnsSrvPrefix));
}

void inFilterEntryPrependDnsSrvPrefix(InFilterEntry** self, PbString* dnsSrvPrefix) {
    inFilterEntryInsertDnsSrvPrefix(self, 0, dnsSrvPrefix);
}

void inFilterEntryAppendDnsSrvPrefix(InFilterEntry** self, PbString* dnsSrvPrefix) {
    PB_ASSERT(self);
    inFilterEntryInsertDnsSrvPrefix(self, inFilterEntryDnsSrvPrefixesLength(*self), dnsSrvPrefix);
}

IN_DEFINE_LIST_CHANGES(
    InFilterEntry,
    inFilterEntrySetDnsSrvPrefixAt,
    inFilterEntryDelDnsSrvPrefixAt,
    inFilterEntryClearDnsSrvPrefixes,
    dnsSrvPrefixes,
    PbString,
    dnsSrvPrefix,
    inDnsIdnaDomainNameOk(dnsSrvPrefix),
    "inDnsIdnaDomainNameOk( dnsSrvPrefix )");

PB_NEW(InFilterEntry) inFilterEntryCreate(PbString* host) {
    Ref entry = pb::make<InFilterEntry>();
    inFilterEntrySetHost(entry.slot(), host);
    return entry;
}

PB_NEW(InFilterEntry) inFilterEntryCreateFrom(InFilterEntry* source) {
    return pb::copy(source);
}

PB_NEW(PbStore) inFilterEntryStore(InFilterEntry* entry) {
    PB_ASSERT(entry);
    Ref store = pbStoreCreate();
    pb::put(store, "host", entry->host);
    pb::put(store, "flags", inFilterEntryFlagsToString(entry->flags));
    if (entry->addressVersion) {
        pb::put(store, "addressVersion", inAddressVersionToString(*entry->addressVersion));
    }
    pb::put(store, "addressMatchingBits", entry->addressMatchingBits);

    Ref prefixes = pbStoreCreateArray();
    for (PbString* prefix : pb::elements<PbString>(entry->dnsSrvPrefixes)) {
        pbStoreAppendValue(prefixes.slot(), prefix);
    }
    pb::put(store, "dnsSrvPrefixes", prefixes);
    return store;
}

PB_NEW(InFilterEntry) inFilterEntryTryRestore(PbStore* store) {
    PB_ASSERT(store);
    const Ref host = pb::readText(store, "host");
    if (!host || !in::hostOk(host)) {
        return nullptr;
    }

    Ref entry = pb::make<InFilterEntry>(host);
    if (const Ref flags = pb::readText(store, "flags")) {
        entry->flags = inFilterEntryFlagsFromString(flags);
    }
    entry->addressVersion = pb::readEnum(store, "addressVersion", inAddressVersionFromString);
    entry->addressMatchingBits = pb::readInt(store, "addressMatchingBits", 0);
    for (const pb::StoreEntry& prefix : pb::entries(pb::readStore(store, "dnsSrvPrefixes"))) {
        if (prefix.value && inDnsIdnaDomainNameOk(prefix.value)) {
            pbVectorAppendString(entry->dnsSrvPrefixes.slot(), prefix.value);
        }
    }
    return entry;
}

PB_NEW(PbString) inFilterEntryHost(InFilterEntry* entry) {
    PB_ASSERT(entry);
    return entry->host;
}

void inFilterEntrySetHost(InFilterEntry** entry, PbString* host) {
    PB_ASSERT_AS(in::hostOk(host), "in___FilterEntryHostOk( host )");
    pb::unshare(entry).host = host;
}

int64_t inFilterEntryFlags(InFilterEntry* entry) {
    PB_ASSERT(entry);
    return entry->flags;
}

void inFilterEntrySetFlags(InFilterEntry** entry, int64_t flags) {
    pb::unshare(entry).flags = inFilterEntryFlagsNormalize(flags);
}

int64_t inFilterEntryAddressVersion(InFilterEntry* entry) {
    PB_ASSERT(entry);
    return entry->addressVersion.value_or(-1);
}

bool inFilterEntryHasAddressVersion(InFilterEntry* entry) {
    return inFilterEntryAddressVersion(entry) != -1;
}

void inFilterEntrySetAddressVersion(InFilterEntry** entry, int64_t version) {
    PB_ASSERT_AS(IN_ADDRESS_VERSION_OK(version), "IN_ADDRESS_VERSION_OK( version )");
    pb::unshare(entry).addressVersion = version;
}

void inFilterEntryDelAddressVersion(InFilterEntry** entry) {
    pb::unshare(entry).addressVersion.reset();
}

int64_t inFilterEntryAddressMatchingBits(InFilterEntry* entry) {
    PB_ASSERT(entry);
    return entry->addressMatchingBits.value_or(-1);
}

bool inFilterEntryHasAddressMatchingBits(InFilterEntry* entry) {
    return inFilterEntryAddressMatchingBits(entry) != -1;
}

void inFilterEntrySetAddressMatchingBits(InFilterEntry** entry, int64_t bits) {
    PB_ASSERT(bits >= 0);
    pb::unshare(entry).addressMatchingBits = bits;
}

void inFilterEntryDelAddressMatchingBits(InFilterEntry** entry) {
    pb::unshare(entry).addressMatchingBits.reset();
}

void inFilterEntrySetDnsSrvPrefixesVector(InFilterEntry** entry, PbVector* vec) {
    for (PbString* prefix : pb::elements<PbString>(vec)) {
        PB_ASSERT_AS(inDnsIdnaDomainNameOk(prefix), "inDnsIdnaDomainNameOk( pbs )");
    }
    pb::unshare(entry).dnsSrvPrefixes = vec;
}
