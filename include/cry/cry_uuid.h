/// A UUID (RFC 4122); immutable. Its text is the usual one, in lower case.
#pragma once

#include <cry/cry_module.h>

PB_DECLARE_CLASS(CRY_API, CryUuid, cryUuid);

/// A random one, of version 4.
CRY_API PB_NEW(CryUuid) cryUuidCreate(void);
