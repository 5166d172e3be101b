/// Identifiers: 128 random bits, held, ordered and shown as 32 upper-case hexadecimal digits.
#pragma once

#include <pb/pb_obj.h>

PB_DECLARE_CLASS(PB_API, PbIdentifier, pbIdentifier);

PB_API PB_NEW(PbIdentifier) pbIdentifierCreate(void);
/// Null unless the text is exactly such digits.
PB_API PB_NEW(PbIdentifier) pbIdentifierTryCreateFromString(PbString* pbs);
PB_API PB_NEW(PbIdentifier) pbIdentifierTryCreateFromBuffer(PbBuffer* buf);

PB_API PB_NEW(PbString) pbIdentifierString(PbIdentifier* ident);
/// The digits in ASCII: 32 bytes.
PB_API PB_NEW(PbBuffer) pbIdentifierBuffer(PbIdentifier* ident);
