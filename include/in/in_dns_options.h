/// A stack's resolver settings; a copy-on-write value. Durations are milliseconds, and not negative.
#pragma once

#include <in/in_module.h>

PB_DECLARE_CLASS(IN_API, InDnsOptions, inDnsOptions);

IN_API PB_NEW(InDnsOptions) inDnsOptionsCreate(void);
IN_API PB_NEW(InDnsOptions) inDnsOptionsCreateFrom(InDnsOptions* source);

/// Each key is its field's name in lower camel case. Fields at their default are written only with `full`.
IN_API PB_NEW(PbStore) inDnsOptionsStore(InDnsOptions* options, bool full);
/// Passes over what is missing or invalid.
IN_API PB_NEW(InDnsOptions) inDnsOptionsRestore(PbStore* store);

/// How long a blocking lookup waits; 60000 by default.
IN_API int64_t inDnsOptionsMaxBlockDuration(InDnsOptions* options);
IN_API bool inDnsOptionsMaxBlockDurationDefault(InDnsOptions* options);
IN_API void inDnsOptionsSetMaxBlockDuration(InDnsOptions** options, int64_t duration);
IN_API void inDnsOptionsSetMaxBlockDurationDefault(InDnsOptions** options);

/// A disabled kind of lookup ends at once with an error. None is by default.
IN_API bool inDnsOptionsDisableQueryAddresses(InDnsOptions* options);
IN_API bool inDnsOptionsDisableQueryAddressesDefault(InDnsOptions* options);
IN_API void inDnsOptionsSetDisableQueryAddresses(InDnsOptions** options, bool disable);
IN_API void inDnsOptionsSetDisableQueryAddressesDefault(InDnsOptions** options);

IN_API bool inDnsOptionsDisableQueryDomainNames(InDnsOptions* options);
IN_API bool inDnsOptionsDisableQueryDomainNamesDefault(InDnsOptions* options);
IN_API void inDnsOptionsSetDisableQueryDomainNames(InDnsOptions** options, bool disable);
IN_API void inDnsOptionsSetDisableQueryDomainNamesDefault(InDnsOptions** options);

IN_API bool inDnsOptionsDisableQuerySrv(InDnsOptions* options);
IN_API bool inDnsOptionsDisableQuerySrvDefault(InDnsOptions* options);
IN_API void inDnsOptionsSetDisableQuerySrv(InDnsOptions** options, bool disable);
IN_API void inDnsOptionsSetDisableQuerySrvDefault(InDnsOptions** options);

/// How long a result is kept; 60000 by default.
IN_API int64_t inDnsOptionsCacheTimeout(InDnsOptions* options);
IN_API bool inDnsOptionsCacheTimeoutDefault(InDnsOptions* options);
IN_API void inDnsOptionsSetCacheTimeout(InDnsOptions** options, int64_t timeout);
IN_API void inDnsOptionsSetCacheTimeoutDefault(InDnsOptions** options);

/// How long a failure is kept; 3000 by default.
IN_API int64_t inDnsOptionsNegativeCacheTimeout(InDnsOptions* options);
IN_API bool inDnsOptionsNegativeCacheTimeoutDefault(InDnsOptions* options);
IN_API void inDnsOptionsSetNegativeCacheTimeout(InDnsOptions** options, int64_t timeout);
IN_API void inDnsOptionsSetNegativeCacheTimeoutDefault(InDnsOptions** options);

/// Stored, but without effect on Linux.
IN_API bool inDnsOptionsTweakWindowsBypassCache(InDnsOptions* options);
IN_API bool inDnsOptionsTweakWindowsBypassCacheDefault(InDnsOptions* options);
IN_API void inDnsOptionsSetTweakWindowsBypassCache(InDnsOptions** options, bool bypass);
IN_API void inDnsOptionsSetTweakWindowsBypassCacheDefault(InDnsOptions** options);
