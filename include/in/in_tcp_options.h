/// A stack's TCP settings; a copy-on-write value. Durations are milliseconds, and greater than 0.
#pragma once

#include <in/in_tcp_port_range.h>

PB_DECLARE_CLASS(IN_API, InTcpOptions, inTcpOptions);

IN_API PB_NEW(InTcpOptions) inTcpOptionsCreate(void);
IN_API PB_NEW(InTcpOptions) inTcpOptionsCreateFrom(InTcpOptions* source);

/// Each key is its field's name in lower camel case. Fields at their default are written only with `full`.
IN_API PB_NEW(PbStore) inTcpOptionsStore(InTcpOptions* options, bool full);
/// Passes over what is missing or invalid.
IN_API PB_NEW(InTcpOptions) inTcpOptionsRestore(PbStore* store);

/// The local ports of channels and listeners; without a range the system chooses.
IN_API PB_NEW(InTcpPortRange) inTcpOptionsPortRange(InTcpOptions* options);
IN_API bool inTcpOptionsHasPortRange(InTcpOptions* options);
IN_API void inTcpOptionsSetPortRange(InTcpOptions** options, InTcpPortRange* range);
IN_API void inTcpOptionsDelPortRange(InTcpOptions** options);

/// Whether the stack remembers remotes that could not be reached; false by default.
IN_API bool inTcpOptionsBlacklistEnabled(InTcpOptions* options);
IN_API bool inTcpOptionsBlacklistEnabledDefault(InTcpOptions* options);
IN_API void inTcpOptionsSetBlacklistEnabled(InTcpOptions** options, bool enabled);
IN_API void inTcpOptionsSetBlacklistEnabledDefault(InTcpOptions** options);

/// For how long; 120000 by default.
IN_API int64_t inTcpOptionsBlacklistTimeout(InTcpOptions* options);
IN_API bool inTcpOptionsBlacklistTimeoutDefault(InTcpOptions* options);
IN_API void inTcpOptionsSetBlacklistTimeout(InTcpOptions** options, int64_t timeout);
IN_API void inTcpOptionsSetBlacklistTimeoutDefault(InTcpOptions** options);

/// Stored, but without effect; 15000 by default.
IN_API int64_t inTcpOptionsBlacklistGranularity(InTcpOptions* options);
IN_API bool inTcpOptionsBlacklistGranularityDefault(InTcpOptions* options);
IN_API void inTcpOptionsSetBlacklistGranularity(InTcpOptions** options, int64_t granularity);
IN_API void inTcpOptionsSetBlacklistGranularityDefault(InTcpOptions** options);

/// False by default.
IN_API bool inTcpOptionsKeepAliveEnabled(InTcpOptions* options);
IN_API bool inTcpOptionsKeepAliveEnabledDefault(InTcpOptions* options);
IN_API void inTcpOptionsSetKeepAliveEnabled(InTcpOptions** options, bool enabled);
IN_API void inTcpOptionsSetKeepAliveEnabledDefault(InTcpOptions** options);

/// 30000 by default.
IN_API int64_t inTcpOptionsKeepAliveTime(InTcpOptions* options);
IN_API bool inTcpOptionsKeepAliveTimeDefault(InTcpOptions* options);
IN_API void inTcpOptionsSetKeepAliveTime(InTcpOptions** options, int64_t milliseconds);
IN_API void inTcpOptionsSetKeepAliveTimeDefault(InTcpOptions** options);
