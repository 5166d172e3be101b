/// A configured TLS stack, for clients and servers alike. Any thread may use it.
///
/// It speaks TLS 1.2 and 1.3, and both sides must present a certificate. Each new channel takes the options and the
/// X.509 stack as they are at that moment, and keeps them. While there is no X.509 stack, or its identity is
/// incomplete, or the key is not the certificate's, no channel can be made.
#pragma once

#include <ins/ins_stack_options.h>

PB_DECLARE_CLASS(INS_API, InsStack, insStack);

/// The anchor may be null.
INS_API PB_NEW(InsStack) insStackCreate(InsStackOptions* options, TrAnchor* anchor);
INS_API void insStackTraceCompleteAnchor(InsStack* stack, TrAnchor* anchor);

INS_API PB_NEW(InsStackOptions) insStackOptions(InsStack* stack);
INS_API void insStackSetOptions(InsStack* stack, InsStackOptions* options);
