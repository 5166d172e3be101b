#include <in/in_dns_resource_record.h>

#include <in/in_dns_idna.h>
#include <pb/pb_string.h>
#include <pb/cxx/object.hpp>

struct InDnsResourceRecord : pb::Object<InDnsResourceRecord> {
    Ref<PbString> name;
    int64_t type;
    int64_t cls;
    int64_t ttl = 0;
    Ref<PbObj> data = nullptr;  ///< Of the class that the type calls for.
};
PB_DEFINE_CLASS(InDnsResourceRecord, inDnsResourceRecord, IN_DNS_RESOURCE_RECORD);

namespace {

template <class Data>
Data* dataOfType(InDnsResourceRecord* rr, int64_t type) {
    PB_ASSERT(rr);
    return rr->type == type ? pb::as<Data>(rr->data) : nullptr;
}

void setData(InDnsResourceRecord** rr, int64_t type, int64_t cls, PbObj* data) {
    PB_ASSERT_AS(IN_DNS_RECORD_CLASS_OK(cls), "IN_DNS_RECORD_CLASS_OK( cls )");
    PB_ASSERT(data);
    InDnsResourceRecord& record = pb::unshare(rr);
    record.type = type;
    record.cls = cls;
    record.data = data;
}

/// A new record whose type, class and data come from the setter.
template <class... Args>
Ref<InDnsResourceRecord> createWith(void (*set)(InDnsResourceRecord**, Args...), PbString* name, int64_t ttl,
                                    Args... args) {
    Ref rr = in___DnsResourceRecordCreate(name, 0, 0, ttl);
    set(rr.slot(), args...);
    return rr;
}

}  // namespace

PB_NEW(InDnsResourceRecord) in___DnsResourceRecordCreate(PbString* optionalIdn, int64_t type, int64_t cls,
                                                         int64_t ttl) {
    PB_ASSERT_AS(!optionalIdn || inDnsIdnaDomainNameOk(optionalIdn),
                 "!optionalIdn || inDnsIdnaDomainNameOk( optionalIdn )");
    PB_ASSERT_AS(IN_DNS_RECORD_TYPE_OK(type), "IN_DNS_RECORD_TYPE_OK( type )");
    PB_ASSERT_AS(IN_DNS_RECORD_CLASS_OK(cls), "IN_DNS_RECORD_CLASS_OK( cls )");
    Ref rr = pb::make<InDnsResourceRecord>(optionalIdn, type, cls);
    inDnsResourceRecordSetTtl(rr.slot(), ttl);
    return rr;
}

PB_NEW(InDnsResourceRecord) inDnsResourceRecordCreateFrom(InDnsResourceRecord* source) {
    return pb::copy(source);
}

PB_NEW(PbString) inDnsResourceRecordName(InDnsResourceRecord* rr) {
    PB_ASSERT(rr);
    return rr->name;
}

void inDnsResourceRecordSetName(InDnsResourceRecord** rr, PbString* idn) {
    PB_ASSERT_AS(inDnsIdnaDomainNameOk(idn), "inDnsIdnaDomainNameOk( idn )");
    pb::unshare(rr).name = idn;
}

bool inDnsResourceRecordHasName(InDnsResourceRecord* rr) {
    PB_ASSERT(rr);
    return rr->name != nullptr;
}

void inDnsResourceRecordDelName(InDnsResourceRecord** rr) {
    pb::unshare(rr).name = nullptr;
}

int64_t inDnsResourceRecordType(InDnsResourceRecord* rr) {
    PB_ASSERT(rr);
    return rr->type;
}

int64_t inDnsResourceRecordClass(InDnsResourceRecord* rr) {
    PB_ASSERT(rr);
    return rr->cls;
}

int64_t inDnsResourceRecordTtl(InDnsResourceRecord* rr) {
    PB_ASSERT(rr);
    return rr->ttl;
}

void inDnsResourceRecordSetTtl(InDnsResourceRecord** rr, int64_t ttl) {
    PB_ASSERT(ttl >= 0);
    PB_ASSERT(ttl <= 0x7FFFFFFF);
    pb::unshare(rr).ttl = ttl;
}

PB_NEW(InDnsResourceRecord) inDnsResourceRecordCreateCname(PbString* optionalIdn, int64_t cls, int64_t ttl,
                                                           PbString* cname) {
    return createWith(inDnsResourceRecordSetCname, optionalIdn, ttl, cls, cname);
}

PB_NEW(PbString) inDnsResourceRecordCname(InDnsResourceRecord* rr) {
    return dataOfType<PbString>(rr, IN_DNS_RECORD_TYPE_CNAME);
}

void inDnsResourceRecordSetCname(InDnsResourceRecord** rr, int64_t cls, PbString* cname) {
    PB_ASSERT_AS(inDnsIdnaDomainNameOk(cname), "inDnsIdnaDomainNameOk( cname )");
    setData(rr, IN_DNS_RECORD_TYPE_CNAME, cls, pb::obj(cname));
}

PB_NEW(InDnsResourceRecord) inDnsResourceRecordCreateMx(PbString* optionalIdn, int64_t cls, int64_t ttl,
                                                        InDnsDataMx* mx) {
    return createWith(inDnsResourceRecordSetMx, optionalIdn, ttl, cls, mx);
}

PB_NEW(InDnsDataMx) inDnsResourceRecordMx(InDnsResourceRecord* rr) {
    return dataOfType<InDnsDataMx>(rr, IN_DNS_RECORD_TYPE_MX);
}

void inDnsResourceRecordSetMx(InDnsResourceRecord** rr, int64_t cls, InDnsDataMx* mx) {
    setData(rr, IN_DNS_RECORD_TYPE_MX, cls, pb::obj(mx));
}

PB_NEW(InDnsResourceRecord) inDnsResourceRecordCreateNs(PbString* optionalIdn, int64_t cls, int64_t ttl, PbString* ns) {
    return createWith(inDnsResourceRecordSetNs, optionalIdn, ttl, cls, ns);
}

PB_NEW(PbString) inDnsResourceRecordNs(InDnsResourceRecord* rr) {
    return dataOfType<PbString>(rr, IN_DNS_RECORD_TYPE_NS);
}

void inDnsResourceRecordSetNs(InDnsResourceRecord** rr, int64_t cls, PbString* ns) {
    PB_ASSERT_AS(inDnsIdnaDomainNameOk(ns), "inDnsIdnaDomainNameOk( ns )");
    setData(rr, IN_DNS_RECORD_TYPE_NS, cls, pb::obj(ns));
}

PB_NEW(InDnsResourceRecord) inDnsResourceRecordCreatePtr(PbString* optionalIdn, int64_t cls, int64_t ttl,
                                                         PbString* ptr) {
    return createWith(inDnsResourceRecordSetPtr, optionalIdn, ttl, cls, ptr);
}

PB_NEW(PbString) inDnsResourceRecordPtr(InDnsResourceRecord* rr) {
    return dataOfType<PbString>(rr, IN_DNS_RECORD_TYPE_PTR);
}

void inDnsResourceRecordSetPtr(InDnsResourceRecord** rr, int64_t cls, PbString* ptr) {
    PB_ASSERT_AS(inDnsIdnaDomainNameOk(ptr), "inDnsIdnaDomainNameOk( ptr )");
    setData(rr, IN_DNS_RECORD_TYPE_PTR, cls, pb::obj(ptr));
}

PB_NEW(InDnsResourceRecord) inDnsResourceRecordCreateSoa(PbString* optionalIdn, int64_t cls, int64_t ttl,
                                                         InDnsDataSoa* soa) {
    return createWith(inDnsResourceRecordSetSoa, optionalIdn, ttl, cls, soa);
}

PB_NEW(InDnsDataSoa) inDnsResourceRecordSoa(InDnsResourceRecord* rr) {
    return dataOfType<InDnsDataSoa>(rr, IN_DNS_RECORD_TYPE_SOA);
}

void inDnsResourceRecordSetSoa(InDnsResourceRecord** rr, int64_t cls, InDnsDataSoa* soa) {
    setData(rr, IN_DNS_RECORD_TYPE_SOA, cls, pb::obj(soa));
}

PB_NEW(InDnsResourceRecord) inDnsResourceRecordCreateTxt(PbString* optionalIdn, int64_t cls, int64_t ttl,
                                                         InDnsDataTxt* txt) {
    return createWith(inDnsResourceRecordSetTxt, optionalIdn, ttl, cls, txt);
}

PB_NEW(InDnsDataTxt) inDnsResourceRecordTxt(InDnsResourceRecord* rr) {
    return dataOfType<InDnsDataTxt>(rr, IN_DNS_RECORD_TYPE_TXT);
}

void inDnsResourceRecordSetTxt(InDnsResourceRecord** rr, int64_t cls, InDnsDataTxt* txt) {
    setData(rr, IN_DNS_RECORD_TYPE_TXT, cls, pb::obj(txt));
}

PB_NEW(InDnsResourceRecord) inDnsResourceRecordCreateInA(PbString* optionalIdn, int64_t ttl, InAddress* ina) {
    return createWith(inDnsResourceRecordSetInA, optionalIdn, ttl, ina);
}

PB_NEW(InAddress) inDnsResourceRecordInA(InDnsResourceRecord* rr) {
    return dataOfType<InAddress>(rr, IN_DNS_RECORD_TYPE_A);
}

void inDnsResourceRecordSetInA(InDnsResourceRecord** rr, InAddress* ina) {
    PB_ASSERT_AS(inAddressIsV4(ina), "inAddressIsV4( ina )");
    setData(rr, IN_DNS_RECORD_TYPE_A, IN_DNS_RECORD_CLASS_IN, pb::obj(ina));
}

PB_NEW(InDnsResourceRecord) inDnsResourceRecordCreateInAaaa(PbString* optionalIdn, int64_t ttl, InAddress* ina) {
    return createWith(inDnsResourceRecordSetInAaaa, optionalIdn, ttl, ina);
}

PB_NEW(InAddress) inDnsResourceRecordInAaaa(InDnsResourceRecord* rr) {
    return dataOfType<InAddress>(rr, IN_DNS_RECORD_TYPE_AAAA);
}

void inDnsResourceRecordSetInAaaa(InDnsResourceRecord** rr, InAddress* ina) {
    PB_ASSERT_AS(inAddressIsV6(ina), "inAddressIsV6( ina )");
    setData(rr, IN_DNS_RECORD_TYPE_AAAA, IN_DNS_RECORD_CLASS_IN, pb::obj(ina));
}

PB_NEW(InDnsResourceRecord) inDnsResourceRecordCreateInSrv(PbString* optionalIdn, int64_t ttl, InDnsDataInSrv* srv) {
    return createWith(inDnsResourceRecordSetInSrv, optionalIdn, ttl, srv);
}

PB_NEW(InDnsDataInSrv) inDnsResourceRecordInSrv(InDnsResourceRecord* rr) {
    return dataOfType<InDnsDataInSrv>(rr, IN_DNS_RECORD_TYPE_SRV);
}

void inDnsResourceRecordSetInSrv(InDnsResourceRecord** rr, InDnsDataInSrv* srv) {
    setData(rr, IN_DNS_RECORD_TYPE_SRV, IN_DNS_RECORD_CLASS_IN, pb::obj(srv));
}
