/// The data of an SOA record; a copy-on-write value.
#pragma once

#include <in/in_module.h>

PB_DECLARE_CLASS(IN_API, InDnsDataSoa, inDnsDataSoa);

IN_API PB_NEW(InDnsDataSoa) inDnsDataSoaCreate(PbString* mname, PbString* rname, int64_t serial, int64_t refresh,
                                               int64_t retry, int64_t expire, int64_t minimum);
IN_API PB_NEW(InDnsDataSoa) inDnsDataSoaCreateFrom(InDnsDataSoa* source);

/// The zone's primary server and the mailbox of its keeper, both valid domain names.
IN_API PB_NEW(PbString) inDnsDataSoaMname(InDnsDataSoa* soa);
IN_API void inDnsDataSoaSetMname(InDnsDataSoa** soa, PbString* idn);
IN_API PB_NEW(PbString) inDnsDataSoaRname(InDnsDataSoa* soa);
IN_API void inDnsDataSoaSetRname(InDnsDataSoa** soa, PbString* idn);

/// A signed 32-bit number: the upper half of the serials on the wire is negative here.
IN_API int64_t inDnsDataSoaSerial(InDnsDataSoa* soa);
IN_API void inDnsDataSoaSetSerial(InDnsDataSoa** soa, int64_t serial);

/// The four times are seconds, from 0 to 0x7FFFFFFF.
IN_API int64_t inDnsDataSoaRefresh(InDnsDataSoa* soa);
IN_API void inDnsDataSoaSetRefresh(InDnsDataSoa** soa, int64_t refresh);
IN_API int64_t inDnsDataSoaRetry(InDnsDataSoa* soa);
IN_API void inDnsDataSoaSetRetry(InDnsDataSoa** soa, int64_t retry);
IN_API int64_t inDnsDataSoaExpire(InDnsDataSoa* soa);
IN_API void inDnsDataSoaSetExpire(InDnsDataSoa** soa, int64_t expire);
IN_API int64_t inDnsDataSoaMinimum(InDnsDataSoa* soa);
IN_API void inDnsDataSoaSetMinimum(InDnsDataSoa** soa, int64_t minimum);
