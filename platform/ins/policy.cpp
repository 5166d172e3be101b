/*
 * Holds the optional acceptable names and server name for an outgoing TLS connection. Nothing is
 * checked here: insTlsChannelTryCreate() applies both to a session and refuses a server name it
 * cannot use.
 */
#include <ins/ins_policy.h>

#include <pb/cxx/options.hpp>

struct InsPolicy : pb::Object<InsPolicy> {
    Ref<CryX509Sans> acceptableSans;
    Ref<PbString> sniServerName;
};
PB_DEFINE_CLASS(InsPolicy, insPolicy, INS_POLICY);

PB_DEFINE_OPTIONAL(
    InsPolicy,
    insPolicyAcceptableSans,
    insPolicySetAcceptableSans,
    insPolicyHasAcceptableSans,
    insPolicyDelAcceptableSans,
    acceptableSans);
PB_DEFINE_OPTIONAL(
    InsPolicy,
    insPolicySniServerName,
    insPolicySetSniServerName,
    insPolicyHasSniServerName,
    insPolicyDelSniServerName,
    sniServerName);

PB_NEW(InsPolicy) insPolicyCreate() {
    return pb::make<InsPolicy>();
}
