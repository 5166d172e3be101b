#include <in/in_dns_options.h>

#include <pb/cxx/options.hpp>
#include <pb/cxx/store.hpp>

struct InDnsOptions : pb::Object<InDnsOptions> {
    pb::Setting<int64_t, 60000> maxBlockDuration;
    pb::Setting<bool, false> disableQueryAddresses;
    pb::Setting<bool, false> disableQueryDomainNames;
    pb::Setting<bool, false> disableQuerySrv;
    pb::Setting<int64_t, 60000> cacheTimeout;
    pb::Setting<int64_t, 3000> negativeCacheTimeout;
    pb::Setting<bool, false> tweakWindowsBypassCache;

    int64_t compare(const InDnsOptions& other) const {
        return pb::compareBy(*this, other, &InDnsOptions::maxBlockDuration, &InDnsOptions::disableQueryAddresses,
                             &InDnsOptions::disableQueryDomainNames, &InDnsOptions::disableQuerySrv,
                             &InDnsOptions::cacheTimeout, &InDnsOptions::negativeCacheTimeout,
                             &InDnsOptions::tweakWindowsBypassCache);
    }
};
PB_DEFINE_CLASS(InDnsOptions, inDnsOptions, IN_DNS_OPTIONS);

PB_DEFINE_CHECKED_SETTING(
    InDnsOptions,
    inDnsOptionsMaxBlockDuration,
    inDnsOptionsMaxBlockDurationDefault,
    inDnsOptionsSetMaxBlockDuration,
    inDnsOptionsSetMaxBlockDurationDefault,
    maxBlockDuration,
    duration,
    duration >= 0);
PB_DEFINE_SETTING(
    InDnsOptions,
    inDnsOptionsDisableQueryAddresses,
    inDnsOptionsDisableQueryAddressesDefault,
    inDnsOptionsSetDisableQueryAddresses,
    inDnsOptionsSetDisableQueryAddressesDefault,
    disableQueryAddresses);
PB_DEFINE_SETTING(
    InDnsOptions,
    inDnsOptionsDisableQueryDomainNames,
    inDnsOptionsDisableQueryDomainNamesDefault,
    inDnsOptionsSetDisableQueryDomainNames,
    inDnsOptionsSetDisableQueryDomainNamesDefault,
    disableQueryDomainNames);
PB_DEFINE_SETTING(
    InDnsOptions,
    inDnsOptionsDisableQuerySrv,
    inDnsOptionsDisableQuerySrvDefault,
    inDnsOptionsSetDisableQuerySrv,
    inDnsOptionsSetDisableQuerySrvDefault,
    disableQuerySrv);
PB_DEFINE_CHECKED_SETTING(
    InDnsOptions,
    inDnsOptionsCacheTimeout,
    inDnsOptionsCacheTimeoutDefault,
    inDnsOptionsSetCacheTimeout,
    inDnsOptionsSetCacheTimeoutDefault,
    cacheTimeout,
    timeout,
    timeout >= 0);
PB_DEFINE_CHECKED_SETTING(
    InDnsOptions,
    inDnsOptionsNegativeCacheTimeout,
    inDnsOptionsNegativeCacheTimeoutDefault,
    inDnsOptionsSetNegativeCacheTimeout,
    inDnsOptionsSetNegativeCacheTimeoutDefault,
    negativeCacheTimeout,
    timeout,
    timeout >= 0);
PB_DEFINE_SETTING(
    InDnsOptions,
    inDnsOptionsTweakWindowsBypassCache,
    inDnsOptionsTweakWindowsBypassCacheDefault,
    inDnsOptionsSetTweakWindowsBypassCache,
    inDnsOptionsSetTweakWindowsBypassCacheDefault,
    tweakWindowsBypassCache);

PB_DEFINE_CREATE(InDnsOptions, inDnsOptionsCreate, inDnsOptionsCreateFrom);

PB_NEW(PbStore) inDnsOptionsStore(InDnsOptions* options, bool full) {
    PB_ASSERT(options);
    Ref store = pbStoreCreate();
    pb::put(store, "maxBlockDuration", options->maxBlockDuration.stored(full));
    pb::put(store, "disableQueryAddresses", options->disableQueryAddresses.stored(full));
    pb::put(store, "disableQueryDomainNames", options->disableQueryDomainNames.stored(full));
    pb::put(store, "disableQuerySrv", options->disableQuerySrv.stored(full));
    pb::put(store, "cacheTimeout", options->cacheTimeout.stored(full));
    pb::put(store, "negativeCacheTimeout", options->negativeCacheTimeout.stored(full));
    pb::put(store, "tweakWindowsBypassCache", options->tweakWindowsBypassCache.stored(full));
    return store;
}

PB_NEW(InDnsOptions) inDnsOptionsRestore(PbStore* store) {
    PB_ASSERT(store);
    Ref options = pb::make<InDnsOptions>();
    options->maxBlockDuration.restore(pb::readInt(store, "maxBlockDuration", 0));
    options->disableQueryAddresses.restore(pb::readBool(store, "disableQueryAddresses"));
    options->disableQueryDomainNames.restore(pb::readBool(store, "disableQueryDomainNames"));
    options->disableQuerySrv.restore(pb::readBool(store, "disableQuerySrv"));
    options->cacheTimeout.restore(pb::readInt(store, "cacheTimeout", 0));
    options->negativeCacheTimeout.restore(pb::readInt(store, "negativeCacheTimeout", 0));
    options->tweakWindowsBypassCache.restore(pb::readBool(store, "tweakWindowsBypassCache"));
    return options;
}
