/*
 * Holds networking options as one value that can be compared, stored and restored. The setters
 * defined here unshare the object before they write, so another holder of the same options keeps
 * the old values. Absence is kept apart from a value: null for objects, -1 for the address version
 * and a mark for nested options. Storing and restoring use the same keys, and restoring starts
 * from the defaults, so a missing key leaves its default.
 */
#include <in/in_options.h>

#include <pb/cxx/options.hpp>
#include <pb/cxx/store.hpp>

namespace {

/// Nested options, which like a pb::Setting know whether they were ever set.
template <class T, auto createDefault>
struct Nested {
    // Becomes false with the setter even if the value given equals the default, which is why it is
    // kept beside the value.
    bool isDefault = true;
    // Never null: the defaults are created with the member, and the setter macro asserts its
    // argument.
    Ref<T> value = createDefault();

    // The mark is compared first, so options that were set come before untouched ones, whatever
    // they contain.
    bool operator<(const Nested& other) const {
        return pb::compareBy(*this, other, &Nested::isDefault, &Nested::value) < 0;
    }
};

}  // namespace

// A new field has to be added to `compare`, inOptionsStore and inOptionsRestore as well. Left out
// of `compare`, it would let options that differ count as equal.
struct InOptions : pb::Object<InOptions> {
    int64_t flags = 0;
    // Null while absent, like `network` and `address`.
    Ref<PbString> interface;
    Ref<InNetwork> network;
    // -1 while absent. The setter takes only what IN_ADDRESS_VERSION_OK accepts, so
    // inOptionsDelAddressVersion is the way back.
    int64_t addressVersion = -1;
    Ref<InAddress> address;
    Nested<InDnsOptions, inDnsOptionsCreate> dnsOptions;
    Nested<InTcpOptions, inTcpOptionsCreate> tcpOptions;
    Nested<InUdpOptions, inUdpOptionsCreate> udpOptions;

    int64_t compare(const InOptions& other) const {
        return pb::compareBy(*this, other, &InOptions::flags, &InOptions::interface, &InOptions::network,
                             &InOptions::addressVersion, &InOptions::address, &InOptions::dnsOptions,
                             &InOptions::tcpOptions, &InOptions::udpOptions);
    }
};
PB_DEFINE_CLASS(InOptions, inOptions, IN_OPTIONS);

/// The four accessors of a setting that holds nested options, which are never null.
#define DEFINE_NESTED(nested, nestedDefault, setNested, setNestedDefault, Nested, member) \
    PB_NEW(Nested) nested(InOptions* options) {                                           \
        PB_ASSERT(options);                                                               \
        return options->member.value;                                                     \
    }                                                                                     \
    bool nestedDefault(InOptions* options) {                                              \
        PB_ASSERT(options);                                                               \
        return options->member.isDefault;                                                 \
    }                                                                                     \
    void setNested(InOptions** options, Nested* member) {                                 \
        PB_ASSERT(member);                                                                \
        pb::unshare(options).member = {false, member};                                    \
    }                                                                                     \
    void setNestedDefault(InOptions** options) {                                          \
        pb::unshare(options).member = {};                                                 \
    }                                                                                     \
    static_assert(true, "wants a semicolon")

PB_DEFINE_OPTIONAL(
    InOptions,
    inOptionsInterface,
    inOptionsSetInterface,
    inOptionsHasInterface,
    inOptionsDelInterface,
    interface);
PB_DEFINE_OPTIONAL(InOptions, inOptionsNetwork, inOptionsSetNetwork, inOptionsHasNetwork, inOptionsDelNetwork, network);
PB_DEFINE_OPTIONAL(InOptions, inOptionsAddress, inOptionsSetAddress, inOptionsHasAddress, inOptionsDelAddress, address);
DEFINE_NESTED(
    inOptionsDnsOptions,
    inOptionsDnsOptionsDefault,
    inOptionsSetDnsOptions,
    inOptionsSetDnsOptionsDefault,
    InDnsOptions,
    dnsOptions);
DEFINE_NESTED(
    inOptionsTcpOptions,
    inOptionsTcpOptionsDefault,
    inOptionsSetTcpOptions,
    inOptionsSetTcpOptionsDefault,
    InTcpOptions,
    tcpOptions);
DEFINE_NESTED(
    inOptionsUdpOptions,
    inOptionsUdpOptionsDefault,
    inOptionsSetUdpOptions,
    inOptionsSetUdpOptionsDefault,
    InUdpOptions,
    udpOptions);

PB_DEFINE_CREATE(InOptions, inOptionsCreate, inOptionsCreateFrom);

int64_t inOptionsFlags(InOptions* options) {
    PB_ASSERT(options);
    return options->flags;
}

void inOptionsSetFlags(InOptions** options, int64_t flags) {
    // Bits that inFlagsNormalize does not know are dropped without an error.
    pb::unshare(options).flags = inFlagsNormalize(flags);
}

int64_t inOptionsAddressVersion(InOptions* options) {
    PB_ASSERT(options);
    return options->addressVersion;
}

bool inOptionsHasAddressVersion(InOptions* options) {
    return inOptionsAddressVersion(options) != -1;
}

void inOptionsSetAddressVersion(InOptions** options, int64_t version) {
    PB_ASSERT_AS(IN_ADDRESS_VERSION_OK(version), "IN_ADDRESS_VERSION_OK( version )");
    pb::unshare(options).addressVersion = version;
}

void inOptionsDelAddressVersion(InOptions** options) {
    pb::unshare(options).addressVersion = -1;
}

// With `full` the nested options are written even if they are default. A copy restored from that
// has them marked as set, because inOptionsRestore takes the presence of a key as the mark;
// without `full` the mark survives the round trip.
PB_NEW(PbStore) inOptionsStore(InOptions* options, bool full) {
    Ref store = pbStoreCreate();
    // The getter also asserts that `options` is not null, so this has to come before the direct
    // reads of its fields.
    pb::put(store, "flags", inFlagsToString(inOptionsFlags(options)));
    pb::put(store, "interface", options->interface);
    pb::put(store, "network", pb::convert(options->network, inNetworkToString));
    // -1 is no version, so the key is left out.
    if (inOptionsHasAddressVersion(options)) {
        pb::put(store, "addressVersion", inAddressVersionToString(options->addressVersion));
    }
    pb::put(store, "address", pb::convert(options->address, inAddressToString));
    if (full || !options->dnsOptions.isDefault) {
        pb::put(store, "dnsOptions", inDnsOptionsStore(options->dnsOptions.value, full));
    }
    if (full || !options->tcpOptions.isDefault) {
        pb::put(store, "tcpOptions", inTcpOptionsStore(options->tcpOptions.value, full));
    }
    if (full || !options->udpOptions.isDefault) {
        pb::put(store, "udpOptions", inUdpOptionsStore(options->udpOptions.value));
    }
    return store;
}

PB_NEW(InOptions) inOptionsRestore(PbStore* store) {
    PB_ASSERT(store);
    Ref options = pb::make<InOptions>();
    if (const Ref flags = pb::readText(store, "flags")) {
        options->flags = inFlagsFromString(flags);
    }
    options->interface = pb::readText(store, "interface");
    // Text that does not parse ends as null, the same as a missing key, so a damaged network or
    // address reads as absent and does not fail the whole restore.
    options->network = pb::convert(pb::readText(store, "network"), inNetworkTryCreateFromString);
    // A missing version becomes -1, which inOptionsHasAddressVersion reads as absent.
    options->addressVersion = pb::readEnum(store, "addressVersion", inAddressVersionFromString).value_or(-1);
    options->address = pb::convert(pb::readText(store, "address"), inAddressTryCreateFromString);
    // Assigned only if the key is there, since the assignment also clears `isDefault`. Otherwise
    // the defaults created with the object stay, and so does their mark.
    if (const Ref nested = pb::readStore(store, "dnsOptions")) {
        options->dnsOptions = {false, inDnsOptionsRestore(nested)};
    }
    if (const Ref nested = pb::readStore(store, "tcpOptions")) {
        options->tcpOptions = {false, inTcpOptionsRestore(nested)};
    }
    if (const Ref nested = pb::readStore(store, "udpOptions")) {
        options->udpOptions = {false, inUdpOptionsRestore(nested)};
    }
    return options;
}
