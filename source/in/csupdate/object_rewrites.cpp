/*
 * Holds the rewrites for the configuration of single objects, and the list walker that
 * interface_rewrite.cpp uses too. Each rewrite first checks that the former keys are there, and
 * mostly that the new ones are not, then writes the new form and drops or overwrites the old.
 * Since they work on the caller's reference, a rewrite may also replace the store altogether. The
 * TLS flags go through a table that parses the former text into bits and spells those bits out
 * again as two texts.
 */
#include <in/in_network.h>
#include <pb/pb_flagset.h>
#include <pb/cxx/format.hpp>
#include <pb/cxx/store.hpp>
#include <pb/cxx/string.hpp>

#include "csupdate/rewrites.hpp"

namespace in::csupdate {
namespace {

/// A former TLS flag, and its name afterwards in one of the two sets. Each row stands for the next bit.
struct TlsFlag {
    const char* former;
    // Null here or in certificate means that the flag has no name in that set; unchanged() and
    // moved() each fill exactly one of the two.
    const char* general;
    const char* certificate;
};

constexpr TlsFlag unchanged(const char* name) {
    return {name, name, nullptr};
}

constexpr TlsFlag moved(const char* former, const char* name) {
    return {former, nullptr, name};
}

// A bit is just the position of a row, used alike for parsing and for naming, so it need not match
// the value of a flag constant elsewhere. The order of rows also sets the order of names in the
// resulting text.
constexpr TlsFlag tlsFlags[] = {
    unchanged("IN_TLS_FLAG_DISABLE_TLS_V1"),
    unchanged("IN_TLS_FLAG_DISABLE_TLS_V1_1"),
    unchanged("IN_TLS_FLAG_DISABLE_TLS_V1_2"),
    unchanged("IN_TLS_FLAG_DISABLE_TLS_V1_3"),
    unchanged("IN_TLS_FLAG_DISABLE_DTLS_V1"),
    unchanged("IN_TLS_FLAG_DISABLE_DTLS_V1_2"),
    moved("IN_TLS_FLAG_DONT_DEMAND_CLIENT_CERTIFICATE", "IN_TLS_CERTIFICATE_FLAG_DONT_DEMAND_CLIENT"),
    moved("IN_TLS_FLAG_DONT_VALIDATE_CLIENT_CERTIFICATE", "IN_TLS_CERTIFICATE_FLAG_DONT_VALIDATE_CLIENT"),
    moved("IN_TLS_FLAG_DONT_VALIDATE_SERVER_CERTIFICATE", "IN_TLS_CERTIFICATE_FLAG_DONT_VALIDATE_SERVER"),
    moved("IN_TLS_FLAG_DONT_VALIDATE_HOSTNAME", "IN_TLS_CERTIFICATE_FLAG_DISABLE_SUBJECT_CHECKS"),
    unchanged("IN_TLS_FLAG_INCLUDE_INSECURE_CIPHER_SUITES"),
    moved("IN_TLS_FLAG_GENERATE_AD_HOC_CERTIFICATE", "IN_TLS_CERTIFICATE_FLAG_GENERATE_AD_HOC"),
};

// Parses with a flagset made from the former names, so the result does not hang on the flags that
// the library defines today. DISABLE_TLS_V1 with DONT_VALIDATE_HOSTNAME sets bits 0 and 9, which
// is 513.
int64_t parseFormerTlsFlags(PbString* text) {
    Ref flagset = pbFlagsetCreate();
    for (size_t bit = 0; bit < std::size(tlsFlags); ++bit) {
        pbFlagsetSetFlagCstr(flagset.slot(), tlsFlags[bit].former, -1, int64_t{1} << bit);
    }
    return pbFlagsetParse(flagset, text);
}

/// The names that the former flags have in one of the two sets.
Ref<PbString> tlsFlagNames(int64_t formerFlags, const char* TlsFlag::*set) {
    std::string names;
    for (size_t bit = 0; bit < std::size(tlsFlags); ++bit) {
        // The shift binds tighter than the &, so this tests one bit. For 513 the general set
        // yields IN_TLS_FLAG_DISABLE_TLS_V1 and the certificate set
        // IN_TLS_CERTIFICATE_FLAG_DISABLE_SUBJECT_CHECKS; with no match the text is empty.
        if (const char* name = tlsFlags[bit].*set; name && (formerFlags >> bit & 1)) {
            names.append(names.empty() ? "" : "|").append(name);
        }
    }
    return pb::string(names);
}

}  // namespace

void rewriteEach(Ref<PbStore>& store, const char* address, void (*rewrite)(Ref<PbStore>&)) {
    Ref list = pb::readStore(store, address);
    for (int64_t index = 0; list && index < pbStoreLength(list); ++index) {
        // An entry that is not a store is skipped and keeps its place in the list.
        if (Ref entry = pbStoreStoreAt(list, index)) {
            rewrite(entry);
            // The rewrite may have put another store into the local reference, so the entry has to
            // be set again at its index.
            pbStoreSetStoreAt(list.slot(), index, entry);
        }
    }
    pb::put(store, address, list);
}

void moveReverseLookupSwitch(Ref<PbStore>& stack) {
    // An absent switch differs from one that is false: false is moved as well, absence ends the
    // rewrite.
    const std::optional disabled = pb::readBool(stack, "disableReverseDnsLookup");
    if (!disabled) {
        return;
    }
    // Options that are there already are kept, and the switch is added to them.
    Ref dnsOptions = pb::readStore(stack, "dnsOptions");
    if (!dnsOptions) {
        dnsOptions = pbStoreCreate();
    }
    pb::put(dnsOptions, "disableQueryDomainNames", *disabled);
    pb::put(stack, "dnsOptions", dnsOptions);
    pbStoreDelCstr(stack.slot(), "disableReverseDnsLookup", -1);
}

// Applies just when "interface" is the sole key. A store with further settings is left alone,
// since replacing it would lose them.
void replaceInterfaceByLoopbackFlag(Ref<PbStore>& stack) {
    if (pbStoreLength(stack) == 1 && pb::readText(stack, "interface")) {
        stack = pbStoreCreate();
        pb::put(stack, "flags", pb::string("IN_FLAG_LOOPBACK_ONLY"));
    }
}

void joinAddressAndMatchingBits(Ref<PbStore>& stack) {
    const Ref address = pb::readText(stack, "address");
    const Ref bits = pb::readText(stack, "addressMatchingBits");
    // Both halves are needed, and a network that is set already wins over them.
    if (!address || !bits || pb::readText(stack, "network")) {
        return;
    }
    if (const Ref network = inNetworkTryCreateFromString(pb::format("%s/%s", address, bits))) {
        pb::put(stack, "network", inNetworkToString(network));
        pbStoreDelCstr(stack.slot(), "address", -1);
        pbStoreDelCstr(stack.slot(), "addressMatchingBits", -1);
    }
}

void addDefaultEntryFlags(Ref<PbStore>& filter) {
    rewriteEach(filter, "entries", [](Ref<PbStore>& entry) {
        if (!pb::readText(entry, "flags")) {
            pb::put(entry, "flags",
                    pb::string("IN_FILTER_ENTRY_FLAG_ADDRESS|IN_FILTER_ENTRY_FLAG_DNS_QUERY_ADDRESSES"));
        }
    });
}

void renamePrivateKey(Ref<PbStore>& tlsStack) {
    const Ref key = pb::readStore(tlsStack, "rsaPrivateKey");
    // With a "privateKey" already present, both keys stay as they are.
    if (key && !pb::readStore(tlsStack, "privateKey")) {
        pb::put(tlsStack, "privateKey", key);
        pbStoreDelCstr(tlsStack.slot(), "rsaPrivateKey", -1);
    }
}

void splitTlsFlags(Ref<PbStore>& tlsStack) {
    const Ref former = pb::readText(tlsStack, "flags");
    // The presence of "certificateFlags" marks a configuration that is split already. Parsing its
    // "flags" again by the former names would overwrite both texts.
    if (!former || pb::readText(tlsStack, "certificateFlags")) {
        return;
    }
    const int64_t flags = parseFormerTlsFlags(former);
    pb::put(tlsStack, "flags", tlsFlagNames(flags, &TlsFlag::general));
    pb::put(tlsStack, "certificateFlags", tlsFlagNames(flags, &TlsFlag::certificate));
}

}  // namespace in::csupdate
