#include <in/in_tcp_options.h>

#include <pb/cxx/options.hpp>
#include <pb/cxx/store.hpp>

struct InTcpOptions : pb::Object<InTcpOptions> {
    Ref<InTcpPortRange> portRange;
    pb::Setting<bool, false> blacklistEnabled;
    pb::Setting<int64_t, 120000> blacklistTimeout;
    pb::Setting<int64_t, 15000> blacklistGranularity;
    pb::Setting<bool, false> keepAliveEnabled;
    pb::Setting<int64_t, 30000> keepAliveTime;

    int64_t compare(const InTcpOptions& other) const {
        return pb::compareBy(*this, other, &InTcpOptions::portRange, &InTcpOptions::blacklistEnabled,
                             &InTcpOptions::blacklistTimeout, &InTcpOptions::blacklistGranularity,
                             &InTcpOptions::keepAliveEnabled, &InTcpOptions::keepAliveTime);
    }
};
PB_DEFINE_CLASS(InTcpOptions, inTcpOptions, IN_TCP_OPTIONS);

PB_DEFINE_OPTIONAL(
    InTcpOptions,
    inTcpOptionsPortRange,
    inTcpOptionsSetPortRange,
    inTcpOptionsHasPortRange,
    inTcpOptionsDelPortRange,
    portRange);
PB_DEFINE_SETTING(
    InTcpOptions,
    inTcpOptionsBlacklistEnabled,
    inTcpOptionsBlacklistEnabledDefault,
    inTcpOptionsSetBlacklistEnabled,
    inTcpOptionsSetBlacklistEnabledDefault,
    blacklistEnabled);
PB_DEFINE_CHECKED_SETTING(
    InTcpOptions,
    inTcpOptionsBlacklistTimeout,
    inTcpOptionsBlacklistTimeoutDefault,
    inTcpOptionsSetBlacklistTimeout,
    inTcpOptionsSetBlacklistTimeoutDefault,
    blacklistTimeout,
    timeout,
    timeout > 0);
PB_DEFINE_CHECKED_SETTING(
    InTcpOptions,
    inTcpOptionsBlacklistGranularity,
    inTcpOptionsBlacklistGranularityDefault,
    inTcpOptionsSetBlacklistGranularity,
    inTcpOptionsSetBlacklistGranularityDefault,
    blacklistGranularity,
    granularity,
    granularity > 0);
PB_DEFINE_SETTING(
    InTcpOptions,
    inTcpOptionsKeepAliveEnabled,
    inTcpOptionsKeepAliveEnabledDefault,
    inTcpOptionsSetKeepAliveEnabled,
    inTcpOptionsSetKeepAliveEnabledDefault,
    keepAliveEnabled);
PB_DEFINE_CHECKED_SETTING(
    InTcpOptions,
    inTcpOptionsKeepAliveTime,
    inTcpOptionsKeepAliveTimeDefault,
    inTcpOptionsSetKeepAliveTime,
    inTcpOptionsSetKeepAliveTimeDefault,
    keepAliveTime,
    milliseconds,
    milliseconds > 0);

PB_DEFINE_CREATE(InTcpOptions, inTcpOptionsCreate, inTcpOptionsCreateFrom);

PB_NEW(PbStore) inTcpOptionsStore(InTcpOptions* options, bool full) {
    PB_ASSERT(options);
    Ref store = pbStoreCreate();
    pb::put(store, "portRange", pb::convert(options->portRange, inTcpPortRangeStore));
    pb::put(store, "blacklistEnabled", options->blacklistEnabled.stored(full));
    pb::put(store, "blacklistTimeout", options->blacklistTimeout.stored(full));
    pb::put(store, "blacklistGranularity", options->blacklistGranularity.stored(full));
    pb::put(store, "keepAliveEnabled", options->keepAliveEnabled.stored(full));
    pb::put(store, "keepAliveTime", options->keepAliveTime.stored(full));
    return store;
}

PB_NEW(InTcpOptions) inTcpOptionsRestore(PbStore* store) {
    PB_ASSERT(store);
    Ref options = pb::make<InTcpOptions>();
    options->portRange = pb::convert(pb::readStore(store, "portRange"), inTcpPortRangeTryRestore);
    options->blacklistEnabled.restore(pb::readBool(store, "blacklistEnabled"));
    options->blacklistTimeout.restore(pb::readInt(store, "blacklistTimeout", 1));
    options->blacklistGranularity.restore(pb::readInt(store, "blacklistGranularity", 1));
    options->keepAliveEnabled.restore(pb::readBool(store, "keepAliveEnabled"));
    options->keepAliveTime.restore(pb::readInt(store, "keepAliveTime", 1));
    return options;
}
