/// Base encodings (RFC 4648) and nameprep (RFC 3491).
#pragma once

#include <pb/pb_obj.h>

#define RFC_API PB_EXPORT

RFC_API PbModule* rfcModule(void);

enum {
    RFC_BASE_16 = 0,  ///< Written in upper case, read in either.
    RFC_BASE_64 = 3,  ///< Padded with "=".
};

RFC_API PB_NEW(PbString) rfcBaseEncodeToString(PbBuffer* bytes, int64_t encoding);
/// Null for malformed text. White space is passed over, as tools wrap long lines.
RFC_API PB_NEW(PbBuffer) rfcBaseTryDecodeString(PbString* text, int64_t encoding);

/// Null when the label cannot be prepared.
RFC_API PB_NEW(PbString) rfcStringprepProfileNameprep(PbString* label, bool allowUnassigned);
