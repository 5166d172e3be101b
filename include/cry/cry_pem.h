/// The labelled blocks of a PEM text (RFC 7468).
#pragma once

#include <cry/cry_module.h>

PB_DECLARE_CLASS(CRY_API, CryPem, cryPem);

/// Null unless there is a block and all blocks are well-formed. Text between the blocks is passed over.
CRY_API PB_NEW(CryPem) cryPemTryDecode(PbBuffer* text);
/// The same from strings without line ends.
CRY_API PB_NEW(CryPem) cryPemTryDecodeFromStringVector(PbVector* lines);

/// The bytes of the first block with that label, such as "CERTIFICATE", or null.
CRY_API PB_NEW(PbBuffer) cryPemBlockCstr(CryPem* pem, const char* label);
