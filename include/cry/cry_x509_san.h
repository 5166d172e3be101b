/// Subject alternative names, and sets of them.
#pragma once

#include <cry/cry_module.h>

/// A DNS name or an IP address; immutable.
PB_DECLARE_CLASS(CRY_API, CryX509San, cryX509San);

CRY_API PB_NEW(CryX509San) cryX509SanCreateDnsName(PbString* name);
/// From 4 or 16 bytes in network order, as `inAddressToBuffer` gives them.
CRY_API PB_NEW(CryX509San) cryX509SanCreateIpAddress(PbBuffer* address);

/// Each is null for a name of the other kind.
CRY_API PB_NEW(PbString) cryX509SanDnsName(CryX509San* san);
CRY_API PB_NEW(PbBuffer) cryX509SanIpAddress(CryX509San* san);

/// A copy-on-write value.
PB_DECLARE_CLASS(CRY_API, CryX509Sans, cryX509Sans);

CRY_API PB_NEW(CryX509Sans) cryX509SansCreate(void);
/// Adds the name, unless it is there.
CRY_API void cryX509SansSet(CryX509Sans** sans, CryX509San* san);
CRY_API PB_NEW(PbVector) cryX509SansVector(CryX509Sans* sans);
