/// How a peer's certificate is judged. It must always be there, and within its dates.
#pragma once

#include <ins/ins_module.h>

enum {
    /// It must lead to a trusted certificate, and a server's must bear one of the policy's acceptable names.
    INS_CERTIFICATE_FLAGS_NONE = 0,
    /// It must itself be one of the trusted certificates; its issuer and its names do not count.
    INS_CERTIFICATE_FLAG_PINNED = 0x10,
};

INS_API int64_t insCertificateFlagsFromString(PbString* text);
INS_API PB_NEW(PbString) insCertificateFlagsToString(int64_t flags);
