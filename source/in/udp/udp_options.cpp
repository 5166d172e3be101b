#include <in/in_udp_options.h>

#include <pb/cxx/options.hpp>
#include <pb/cxx/store.hpp>

struct InUdpOptions : pb::Object<InUdpOptions> {
    Ref<InUdpPortRange> range;  ///< The setter's argument is named after it, and a null one aborts with that name.

    int64_t compare(const InUdpOptions& other) const { return pb::compareBy(*this, other, &InUdpOptions::range); }
};
PB_DEFINE_CLASS(InUdpOptions, inUdpOptions, IN_UDP_OPTIONS);

PB_DEFINE_OPTIONAL(
    InUdpOptions,
    inUdpOptionsPortRange,
    inUdpOptionsSetPortRange,
    inUdpOptionsHasPortRange,
    inUdpOptionsDelPortRange,
    range);

PB_DEFINE_CREATE(InUdpOptions, inUdpOptionsCreate, inUdpOptionsCreateFrom);

PB_NEW(PbStore) inUdpOptionsStore(InUdpOptions* options) {
    PB_ASSERT(options);
    Ref store = pbStoreCreate();
    pb::put(store, "portRange", pb::convert(options->range, inUdpPortRangeStore));
    return store;
}

PB_NEW(InUdpOptions) inUdpOptionsRestore(PbStore* store) {
    PB_ASSERT(store);
    Ref options = pb::make<InUdpOptions>();
    options->range = pb::convert(pb::readStore(store, "portRange"), inUdpPortRangeTryRestore);
    return options;
}
