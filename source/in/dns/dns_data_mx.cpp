/*
 * Keeps the data of a DNS MX record: a mail exchange and its preference. Creation and setters
 * assert the same rules, so a record has a valid domain name and a preference that fits 16 bits.
 */
#include <in/in_dns_data_mx.h>

#include <in/in_dns_idna.h>
#include <pb/cxx/object.hpp>

struct InDnsDataMx : pb::Object<InDnsDataMx> {
    Ref<PbString> exchange;
    int64_t preference = 0;
};
PB_DEFINE_CLASS(InDnsDataMx, inDnsDataMx, IN_DNS_DATA_MX);

PB_NEW(InDnsDataMx) inDnsDataMxCreate(int64_t preference, PbString* exchange) {
    PB_ASSERT_AS(inDnsIdnaDomainNameOk(exchange), "inDnsIdnaDomainNameOk( exchange )");
    // The preference is left at 0 here and set below, so that its range is asserted in one place.
    Ref mx = pb::make<InDnsDataMx>(exchange);
    inDnsDataMxSetPreference(mx.slot(), preference);
    return mx;
}

PB_NEW(InDnsDataMx) inDnsDataMxCreateFrom(InDnsDataMx* source) {
    return pb::copy(source);
}

int64_t inDnsDataMxPreference(InDnsDataMx* mx) {
    PB_ASSERT(mx);
    return mx->preference;
}

void inDnsDataMxSetPreference(InDnsDataMx** mx, int64_t preference) {
    PB_ASSERT_AS(preference >= 0 && preference <= 65535, "preference>=0 && preference<=65535");
    pb::unshare(mx).preference = preference;
}

PB_NEW(PbString) inDnsDataMxExchange(InDnsDataMx* mx) {
    PB_ASSERT(mx);
    return mx->exchange;
}

// Takes the name in Unicode or ASCII form and stores it as given, without conversion.
void inDnsDataMxSetExchange(InDnsDataMx** mx, PbString* idn) {
    PB_ASSERT_AS(inDnsIdnaDomainNameOk(idn), "inDnsIdnaDomainNameOk( idn )");
    pb::unshare(mx).exchange = idn;
}
