/// The settings of a TLS stack; a copy-on-write value.
#pragma once

#include <cry/cry_x509_stack.h>
#include <ins/ins_certificate_flags.h>

PB_DECLARE_CLASS(INS_API, InsStackOptions, insStackOptions);

INS_API PB_NEW(InsStackOptions) insStackOptionsCreate(void);

/// The keys are "cryX509StackName", "certificateFlags", "handshakeTimeout" and "maxPendingHandshakes". Fields at their
/// default are written only with `full`. The first, the X.509 stack's name in the configuration database, is set by a
/// restore alone, and must pass `csObjectRecordNameOk`.
INS_API PB_NEW(PbStore) insStackOptionsStore(InsStackOptions* options, bool full);
/// Passes over what is missing or invalid.
INS_API PB_NEW(InsStackOptions) insStackOptionsRestore(PbStore* store);

/// The X.509 stack itself, which holds over its name and is never stored.
INS_API PB_NEW(CryX509Stack) insStackOptionsCryX509Stack(InsStackOptions* options);
INS_API bool insStackOptionsHasCryX509Stack(InsStackOptions* options);
INS_API void insStackOptionsSetCryX509Stack(InsStackOptions** options, CryX509Stack* stack);
INS_API void insStackOptionsDelCryX509Stack(InsStackOptions** options);

/// None by default.
INS_API int64_t insStackOptionsCertificateFlags(InsStackOptions* options);
INS_API bool insStackOptionsCertificateFlagsDefault(InsStackOptions* options);
INS_API void insStackOptionsSetCertificateFlags(InsStackOptions** options, int64_t flags);
INS_API void insStackOptionsSetCertificateFlagsDefault(InsStackOptions** options);

/// The milliseconds that a channel has to turn active, greater than 0; 20000 by default.
INS_API int64_t insStackOptionsHandshakeTimeout(InsStackOptions* options);
INS_API bool insStackOptionsHandshakeTimeoutDefault(InsStackOptions* options);
INS_API void insStackOptionsSetHandshakeTimeout(InsStackOptions** options, int64_t timeout);
INS_API void insStackOptionsSetHandshakeTimeoutDefault(InsStackOptions** options);

/// How many connections of one listener may be in their handshake at a time, greater than 0. The default, -1, stands
/// for a quarter of the process's descriptor limit as it is when a connection comes. One more drops a connection that
/// has not yet said anything, the oldest first, or else the oldest of all.
INS_API int64_t insStackOptionsMaxPendingHandshakes(InsStackOptions* options);
INS_API bool insStackOptionsMaxPendingHandshakesDefault(InsStackOptions* options);
INS_API void insStackOptionsSetMaxPendingHandshakes(InsStackOptions** options, int64_t count);
INS_API void insStackOptionsSetMaxPendingHandshakesDefault(InsStackOptions** options);
