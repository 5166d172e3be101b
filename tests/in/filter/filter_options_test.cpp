/*
 * Checks that filter options survive a round trip through a store, that invalid settings read from
 * a store are passed over, and that the setters abort on such values instead. It also checks that
 * editing the prefixes of an entry does not show in a copy taken before. The expected stores and
 * the options under test are both written in the text form of a store.
 */
#include <in/in_filter_options.h>

#include <pb/pb_vector.h>
#include <pb/cxx/string.hpp>

#include "support/abort.hpp"
#include "support/store.hpp"

namespace {

Ref<PbStore> normalized(std::string_view text, bool full = false) {
    return inFilterOptionsStore(Ref(inFilterOptionsRestore(test::store(text))), full);
}

TEST(FilterOptions, StoreWhatTheyRestored) {
    constexpr char text[] = R"(
        entries [
            {
                host example.org
                flags "IN_FILTER_ENTRY_FLAG_DNS_QUERY_SRV"
                addressVersion IN_ADDRESS_VERSION_6
                addressMatchingBits 0
                dnsSrvPrefixes [ "_sip._udp"
                                 "_sip._tcp" ]
            }
        ]
        stackName lan
        stackAddressPermitted true
        rebuildInterval 1
    )";
    // A field that was set is stored even if it equals its default, as stackAddressPermitted does
    // here. The full form adds defaults for fields that were not set.
    EXPECT_STORE(normalized(text), text);
    EXPECT_STORE(normalized(""), "entries [ ]");
    EXPECT_STORE(normalized("", true), "entries [ ] \n stackAddressPermitted true \n rebuildInterval 600000");
}

TEST(FilterOptions, PassOverWhatIsInvalid) {
    // An entry without a valid host is dropped as a whole, while one with a valid host loses just
    // its invalid fields and prefixes. Of flags 9, IN_FILTER_ENTRY_FLAG_ADDRESS remains.
    const Ref store = normalized(R"(
        entries [
            text
            { flags IN_FILTER_ENTRY_FLAG_ADDRESS }
            { host "a..b" }
            {
                host "::1"
                flags 9
                addressVersion 2
                addressMatchingBits -5
                dnsSrvPrefixes [ "a..b"
                                 { }
                                 kept ]
            }
        ]
        stackName "no name"
        stackAddressPermitted perhaps
        rebuildInterval 0
    )");
    EXPECT_STORE(store,
                 "entries [ { host \"::1\" \n flags IN_FILTER_ENTRY_FLAG_ADDRESS \n dnsSrvPrefixes [ kept ] } ]");
}

TEST(FilterOptions, EditingAListLeavesCopiesAlone) {
    Ref entry = inFilterEntryCreate(pb::string("example.org"));
    inFilterEntryAppendDnsSrvPrefix(entry.slot(), pb::string("b"));
    inFilterEntryPrependDnsSrvPrefix(entry.slot(), pb::string("a"));
    inFilterEntryAppendDnsSrvPrefix(entry.slot(), pb::string("d"));
    // Edits through the slot of entry must leave this reference as it is. From a, b, d they make
    // a, b, c, d, then a, b, c, e, and at last a, c, e.
    const Ref before = entry;
    inFilterEntryInsertDnsSrvPrefix(entry.slot(), 2, pb::string("c"));
    inFilterEntrySetDnsSrvPrefixAt(entry.slot(), 3, pb::string("e"));
    inFilterEntryDelDnsSrvPrefixAt(entry.slot(), 1);

    const auto prefixes = [](InFilterEntry* of) {
        return pb::utf8(Ref(pbVectorToString(Ref(inFilterEntryDnsSrvPrefixesVector(of)))));
    };
    EXPECT_EQ(prefixes(before), "<a, b, d>");
    EXPECT_EQ(prefixes(entry), "<a, c, e>");
}

TEST(FilterOptionsDeathTest, SettersRefuseWhatIsInvalid) {
    const Ref invalid = pb::string("a..b c");
    // A string is no filter entry, so this vector is refused for what it holds.
    const Ref strings = pbVectorCreateFromObj(invalid.obj());
    Ref entry = inFilterEntryCreate(pb::string("example.org"));
    Ref options = inFilterOptionsCreate();
    EXPECT_ABORT(inFilterEntrySetHost(entry.slot(), invalid), "in___FilterEntryHostOk( host )");
    EXPECT_ABORT(inFilterEntryAppendDnsSrvPrefix(entry.slot(), invalid), "inDnsIdnaDomainNameOk( dnsSrvPrefix )");
    EXPECT_ABORT(inFilterOptionsSetStackName(options.slot(), invalid), "csObjectRecordNameOk( stackName )");
    EXPECT_ABORT(inFilterOptionsSetEntriesVector(options.slot(), strings),
                 "pbVectorContainsOnly( vec, inFilterEntrySort() )");
}

}  // namespace
