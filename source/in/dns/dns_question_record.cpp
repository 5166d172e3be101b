#include <in/in_dns_question_record.h>

#include <in/in_dns_idna.h>
#include <pb/cxx/object.hpp>

struct InDnsQuestionRecord : pb::Object<InDnsQuestionRecord> {
    Ref<PbString> name;
    int64_t qtype = 0;
    int64_t qclass = 0;
};
PB_DEFINE_CLASS(InDnsQuestionRecord, inDnsQuestionRecord, IN_DNS_QUESTION_RECORD);

PB_NEW(InDnsQuestionRecord) inDnsQuestionRecordCreate(PbString* optionalIdn, int64_t qtype, int64_t qclass) {
    PB_ASSERT_AS(!optionalIdn || inDnsIdnaDomainNameOk(optionalIdn),
                 "!optionalIdn || inDnsIdnaDomainNameOk( optionalIdn )");
    Ref qr = pb::make<InDnsQuestionRecord>(optionalIdn);
    inDnsQuestionRecordSetType(qr.slot(), qtype);
    inDnsQuestionRecordSetClass(qr.slot(), qclass);
    return qr;
}

PB_NEW(InDnsQuestionRecord) inDnsQuestionRecordCreateFrom(InDnsQuestionRecord* source) {
    return pb::copy(source);
}

PB_NEW(PbString) inDnsQuestionRecordName(InDnsQuestionRecord* qr) {
    PB_ASSERT(qr);
    return qr->name;
}

void inDnsQuestionRecordSetName(InDnsQuestionRecord** qr, PbString* idn) {
    PB_ASSERT_AS(inDnsIdnaDomainNameOk(idn), "inDnsIdnaDomainNameOk( idn )");
    pb::unshare(qr).name = idn;
}

bool inDnsQuestionRecordHasName(InDnsQuestionRecord* qr) {
    PB_ASSERT(qr);
    return qr->name != nullptr;
}

void inDnsQuestionRecordDelName(InDnsQuestionRecord** qr) {
    pb::unshare(qr).name = nullptr;
}

int64_t inDnsQuestionRecordType(InDnsQuestionRecord* qr) {
    PB_ASSERT(qr);
    return qr->qtype;
}

void inDnsQuestionRecordSetType(InDnsQuestionRecord** qr, int64_t qtype) {
    PB_ASSERT_AS(IN_DNS_RECORD_TYPE_OK(qtype), "IN_DNS_RECORD_TYPE_OK( qtype )");
    pb::unshare(qr).qtype = qtype;
}

int64_t inDnsQuestionRecordClass(InDnsQuestionRecord* qr) {
    PB_ASSERT(qr);
    return qr->qclass;
}

void inDnsQuestionRecordSetClass(InDnsQuestionRecord** qr, int64_t qclass) {
    PB_ASSERT_AS(IN_DNS_RECORD_CLASS_OK(qclass), "IN_DNS_RECORD_CLASS_OK( qclass )");
    pb::unshare(qr).qclass = qclass;
}
