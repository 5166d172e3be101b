/*
 * Keeps the data of a DNS SOA record: two domain names and five numbers. The names are checked at
 * creation and in their setters, the numbers in their setters alone, which creation calls for each
 * of them. Getters return the fields as stored, and setters write through unshare.
 */
#include <in/in_dns_data_soa.h>

#include <in/in_dns_idna.h>
#include <pb/cxx/object.hpp>

struct InDnsDataSoa : pb::Object<InDnsDataSoa> {
    Ref<PbString> mname;
    // The mailbox of the person responsible, written as a domain name whose first label is the
    // local part: hostmaster.example.com stands for hostmaster at example.com.
    Ref<PbString> rname;
    // Kept as a signed 32-bit value, unlike the four below, which may not be negative.
    int64_t serial = 0;
    int64_t refresh = 0;
    int64_t retry = 0;
    int64_t expire = 0;
    int64_t minimum = 0;
};
PB_DEFINE_CLASS(InDnsDataSoa, inDnsDataSoa, IN_DNS_DATA_SOA);

PB_NEW(InDnsDataSoa) inDnsDataSoaCreate(PbString* mname, PbString* rname, int64_t serial, int64_t refresh,
                                        int64_t retry, int64_t expire, int64_t minimum) {
    PB_ASSERT_AS(inDnsIdnaDomainNameOk(mname), "inDnsIdnaDomainNameOk( mname )");
    PB_ASSERT_AS(inDnsIdnaDomainNameOk(rname), "inDnsIdnaDomainNameOk( rname )");
    // The names go in by position, in the order of the fields; swapping them would pass every
    // check.
    Ref soa = pb::make<InDnsDataSoa>(mname, rname);
    // Each setter asserts its own range, so an invalid number stops creation at the first one that
    // fails.
    inDnsDataSoaSetSerial(soa.slot(), serial);
    inDnsDataSoaSetRefresh(soa.slot(), refresh);
    inDnsDataSoaSetRetry(soa.slot(), retry);
    inDnsDataSoaSetExpire(soa.slot(), expire);
    inDnsDataSoaSetMinimum(soa.slot(), minimum);
    return soa;
}

PB_NEW(InDnsDataSoa) inDnsDataSoaCreateFrom(InDnsDataSoa* source) {
    return pb::copy(source);
}

PB_NEW(PbString) inDnsDataSoaMname(InDnsDataSoa* soa) {
    PB_ASSERT(soa);
    return soa->mname;
}

void inDnsDataSoaSetMname(InDnsDataSoa** soa, PbString* idn) {
    PB_ASSERT_AS(inDnsIdnaDomainNameOk(idn), "inDnsIdnaDomainNameOk( idn )");
    pb::unshare(soa).mname = idn;
}

PB_NEW(PbString) inDnsDataSoaRname(InDnsDataSoa* soa) {
    PB_ASSERT(soa);
    return soa->rname;
}

void inDnsDataSoaSetRname(InDnsDataSoa** soa, PbString* idn) {
    PB_ASSERT_AS(inDnsIdnaDomainNameOk(idn), "inDnsIdnaDomainNameOk( idn )");
    pb::unshare(soa).rname = idn;
}

int64_t inDnsDataSoaSerial(InDnsDataSoa* soa) {
    PB_ASSERT(soa);
    return soa->serial;
}

// Accepts -2147483648 to 2147483647. A serial made from a date, such as 2024010100, fits, while
// 3000000000 fails the assertion. The condition and the text reported for it are written
// separately, so a change of range has to be made in both.
void inDnsDataSoaSetSerial(InDnsDataSoa** soa, int64_t serial) {
    PB_ASSERT_AS(std::in_range<int32_t>(serial),
                 "serial>=(PB_INT_FROM(-2147483647)-PB_INT_FROM(1)) && serial<=(PB_INT_FROM(2147483647))");
    pb::unshare(soa).serial = serial;
}

int64_t inDnsDataSoaRefresh(InDnsDataSoa* soa) {
    PB_ASSERT(soa);
    return soa->refresh;
}

// Like retry, expire and minimum, a time in seconds. The limit is 2147483647, the largest signed
// 32-bit value, or about 68 years; 0 is allowed.
void inDnsDataSoaSetRefresh(InDnsDataSoa** soa, int64_t refresh) {
    PB_ASSERT_AS(refresh >= 0 && refresh <= 0x7FFFFFFF, "refresh>=0 && refresh<=0x7FFFFFFF");
    pb::unshare(soa).refresh = refresh;
}

int64_t inDnsDataSoaRetry(InDnsDataSoa* soa) {
    PB_ASSERT(soa);
    return soa->retry;
}

void inDnsDataSoaSetRetry(InDnsDataSoa** soa, int64_t retry) {
    PB_ASSERT_AS(retry >= 0 && retry <= 0x7FFFFFFF, "retry>=0 && retry<=0x7FFFFFFF");
    pb::unshare(soa).retry = retry;
}

int64_t inDnsDataSoaExpire(InDnsDataSoa* soa) {
    PB_ASSERT(soa);
    return soa->expire;
}

void inDnsDataSoaSetExpire(InDnsDataSoa** soa, int64_t expire) {
    PB_ASSERT_AS(expire >= 0 && expire <= 0x7FFFFFFF, "expire>=0 && expire<=0x7FFFFFFF");
    pb::unshare(soa).expire = expire;
}

int64_t inDnsDataSoaMinimum(InDnsDataSoa* soa) {
    PB_ASSERT(soa);
    return soa->minimum;
}

// In today's DNS this bounds how long a resolver may cache a negative answer.
void inDnsDataSoaSetMinimum(InDnsDataSoa** soa, int64_t minimum) {
    PB_ASSERT_AS(minimum >= 0 && minimum <= 0x7FFFFFFF, "minimum>=0 && minimum<=0x7FFFFFFF");
    pb::unshare(soa).minimum = minimum;
}
