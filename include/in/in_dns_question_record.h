/// An entry of a DNS message's question section; a copy-on-write value.
#pragma once

#include <in/in_dns_record.h>
#include <in/in_module.h>

PB_DECLARE_CLASS(IN_API, InDnsQuestionRecord, inDnsQuestionRecord);

IN_API PB_NEW(InDnsQuestionRecord) inDnsQuestionRecordCreate(PbString* optionalIdn, int64_t qtype, int64_t qclass);
IN_API PB_NEW(InDnsQuestionRecord) inDnsQuestionRecordCreateFrom(InDnsQuestionRecord* source);

/// A valid domain name, or null for the root.
IN_API PB_NEW(PbString) inDnsQuestionRecordName(InDnsQuestionRecord* qr);
IN_API bool inDnsQuestionRecordHasName(InDnsQuestionRecord* qr);
IN_API void inDnsQuestionRecordSetName(InDnsQuestionRecord** qr, PbString* idn);
IN_API void inDnsQuestionRecordDelName(InDnsQuestionRecord** qr);

IN_API int64_t inDnsQuestionRecordType(InDnsQuestionRecord* qr);
IN_API void inDnsQuestionRecordSetType(InDnsQuestionRecord** qr, int64_t qtype);
IN_API int64_t inDnsQuestionRecordClass(InDnsQuestionRecord* qr);
IN_API void inDnsQuestionRecordSetClass(InDnsQuestionRecord** qr, int64_t qclass);
