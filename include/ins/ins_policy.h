/// What a client expects of the server that it connects to; a copy-on-write value.
#pragma once

#include <cry/cry_x509_san.h>
#include <ins/ins_module.h>

PB_DECLARE_CLASS(INS_API, InsPolicy, insPolicy);

INS_API PB_NEW(InsPolicy) insPolicyCreate(void);

/// Unless it is pinned, the server's certificate must bear one of these, so without any no server is accepted.
INS_API PB_NEW(CryX509Sans) insPolicyAcceptableSans(InsPolicy* policy);
INS_API bool insPolicyHasAcceptableSans(InsPolicy* policy);
INS_API void insPolicySetAcceptableSans(InsPolicy** policy, CryX509Sans* sans);
INS_API void insPolicyDelAcceptableSans(InsPolicy** policy);

/// The host name that the server is told. Like the DNS names above, it may be an international one.
INS_API PB_NEW(PbString) insPolicySniServerName(InsPolicy* policy);
INS_API bool insPolicyHasSniServerName(InsPolicy* policy);
INS_API void insPolicySetSniServerName(InsPolicy** policy, PbString* name);
INS_API void insPolicyDelSniServerName(InsPolicy** policy);
