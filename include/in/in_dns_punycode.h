/// Punycode (RFC 3492). A result that would be longer than `maxLength` is null; -1 is no limit.
#pragma once

#include <in/in_module.h>

IN_API PB_NEW(PbString) inDnsPunycodeTryEncode(PbString* text, int64_t maxLength);
/// Null for malformed text. Digits may be of either case.
IN_API PB_NEW(PbString) inDnsPunycodeTryDecode(PbString* text, int64_t maxLength);
