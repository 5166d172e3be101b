/// The little that we need of internationalised resource identifiers (RFC 3987).
#pragma once

#include <pb/pb_obj.h>

#define IRI_API PB_EXPORT

IRI_API PbModule* iriModule(void);

enum { IRI_GENS_PART_HOST = 5 };

/// Whether the text is that part of an IRI in the generic syntax.
IRI_API bool iriGensValidatePart(int64_t part, PbString* text);

/// Decodes "%XX" as UTF-8. A "%" without two hexadecimal digits stands for itself.
IRI_API PB_NEW(PbString) iriPctDecode(PbString* text);
