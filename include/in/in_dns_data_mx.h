/// The data of an MX record; a copy-on-write value.
#pragma once

#include <in/in_module.h>

PB_DECLARE_CLASS(IN_API, InDnsDataMx, inDnsDataMx);

IN_API PB_NEW(InDnsDataMx) inDnsDataMxCreate(int64_t preference, PbString* exchange);
IN_API PB_NEW(InDnsDataMx) inDnsDataMxCreateFrom(InDnsDataMx* source);

/// 0 to 65535.
IN_API int64_t inDnsDataMxPreference(InDnsDataMx* mx);
IN_API void inDnsDataMxSetPreference(InDnsDataMx** mx, int64_t preference);

/// A valid domain name.
IN_API PB_NEW(PbString) inDnsDataMxExchange(InDnsDataMx* mx);
IN_API void inDnsDataMxSetExchange(InDnsDataMx** mx, PbString* idn);
