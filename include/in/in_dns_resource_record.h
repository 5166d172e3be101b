/// A DNS resource record; a copy-on-write value. Nine types carry data, and a record of any other type has none.
#pragma once

#include <in/in_address.h>
#include <in/in_dns_data_in_srv.h>
#include <in/in_dns_data_mx.h>
#include <in/in_dns_data_soa.h>
#include <in/in_dns_data_txt.h>
#include <in/in_dns_record.h>

PB_DECLARE_CLASS(IN_API, InDnsResourceRecord, inDnsResourceRecord);

/// A record without data.
IN_API PB_NEW(InDnsResourceRecord) in___DnsResourceRecordCreate(PbString* optionalIdn, int64_t type, int64_t cls,
                                                                int64_t ttl);
IN_API PB_NEW(InDnsResourceRecord) inDnsResourceRecordCreateFrom(InDnsResourceRecord* source);

/// A valid domain name, or null for the root.
IN_API PB_NEW(PbString) inDnsResourceRecordName(InDnsResourceRecord* rr);
IN_API bool inDnsResourceRecordHasName(InDnsResourceRecord* rr);
IN_API void inDnsResourceRecordSetName(InDnsResourceRecord** rr, PbString* idn);
IN_API void inDnsResourceRecordDelName(InDnsResourceRecord** rr);

IN_API int64_t inDnsResourceRecordType(InDnsResourceRecord* rr);
IN_API int64_t inDnsResourceRecordClass(InDnsResourceRecord* rr);

/// Seconds, from 0 to 0x7FFFFFFF.
IN_API int64_t inDnsResourceRecordTtl(InDnsResourceRecord* rr);
IN_API void inDnsResourceRecordSetTtl(InDnsResourceRecord** rr, int64_t ttl);

// For each type of data: its getter gives null for a record of another type, and its setter changes the record's type
// and class. Strings are valid domain names.

IN_API PB_NEW(InDnsResourceRecord) inDnsResourceRecordCreateCname(PbString* optionalIdn, int64_t cls, int64_t ttl,
                                                                  PbString* cname);
IN_API PB_NEW(PbString) inDnsResourceRecordCname(InDnsResourceRecord* rr);
IN_API void inDnsResourceRecordSetCname(InDnsResourceRecord** rr, int64_t cls, PbString* cname);

IN_API PB_NEW(InDnsResourceRecord) inDnsResourceRecordCreateMx(PbString* optionalIdn, int64_t cls, int64_t ttl,
                                                               InDnsDataMx* mx);
IN_API PB_NEW(InDnsDataMx) inDnsResourceRecordMx(InDnsResourceRecord* rr);
IN_API void inDnsResourceRecordSetMx(InDnsResourceRecord** rr, int64_t cls, InDnsDataMx* mx);

IN_API PB_NEW(InDnsResourceRecord) inDnsResourceRecordCreateNs(PbString* optionalIdn, int64_t cls, int64_t ttl,
                                                               PbString* ns);
IN_API PB_NEW(PbString) inDnsResourceRecordNs(InDnsResourceRecord* rr);
IN_API void inDnsResourceRecordSetNs(InDnsResourceRecord** rr, int64_t cls, PbString* ns);

IN_API PB_NEW(InDnsResourceRecord) inDnsResourceRecordCreatePtr(PbString* optionalIdn, int64_t cls, int64_t ttl,
                                                                PbString* ptr);
IN_API PB_NEW(PbString) inDnsResourceRecordPtr(InDnsResourceRecord* rr);
IN_API void inDnsResourceRecordSetPtr(InDnsResourceRecord** rr, int64_t cls, PbString* ptr);

IN_API PB_NEW(InDnsResourceRecord) inDnsResourceRecordCreateSoa(PbString* optionalIdn, int64_t cls, int64_t ttl,
                                                                InDnsDataSoa* soa);
IN_API PB_NEW(InDnsDataSoa) inDnsResourceRecordSoa(InDnsResourceRecord* rr);
IN_API void inDnsResourceRecordSetSoa(InDnsResourceRecord** rr, int64_t cls, InDnsDataSoa* soa);

IN_API PB_NEW(InDnsResourceRecord) inDnsResourceRecordCreateTxt(PbString* optionalIdn, int64_t cls, int64_t ttl,
                                                                InDnsDataTxt* txt);
IN_API PB_NEW(InDnsDataTxt) inDnsResourceRecordTxt(InDnsResourceRecord* rr);
IN_API void inDnsResourceRecordSetTxt(InDnsResourceRecord** rr, int64_t cls, InDnsDataTxt* txt);

// These three are of the class IN.

IN_API PB_NEW(InDnsResourceRecord) inDnsResourceRecordCreateInA(PbString* optionalIdn, int64_t ttl, InAddress* ina);
IN_API PB_NEW(InAddress) inDnsResourceRecordInA(InDnsResourceRecord* rr);
IN_API void inDnsResourceRecordSetInA(InDnsResourceRecord** rr, InAddress* ina);

IN_API PB_NEW(InDnsResourceRecord) inDnsResourceRecordCreateInAaaa(PbString* optionalIdn, int64_t ttl, InAddress* ina);
IN_API PB_NEW(InAddress) inDnsResourceRecordInAaaa(InDnsResourceRecord* rr);
IN_API void inDnsResourceRecordSetInAaaa(InDnsResourceRecord** rr, InAddress* ina);

IN_API PB_NEW(InDnsResourceRecord) inDnsResourceRecordCreateInSrv(PbString* optionalIdn, int64_t ttl,
                                                                  InDnsDataInSrv* srv);
IN_API PB_NEW(InDnsDataInSrv) inDnsResourceRecordInSrv(InDnsResourceRecord* rr);
IN_API void inDnsResourceRecordSetInSrv(InDnsResourceRecord** rr, InDnsDataInSrv* srv);
