/// Writing JSON. By default each member and element has a line of its own, and the text ends with a newline.
/// Only the quotation mark, the backslash and the characters below U+0020 are escaped.
#pragma once

#include <pb/pb_json_options.h>
#include <pb/pb_json_value.h>

/// UTF-8.
PB_API PB_NEW(PbBuffer) pbJsonEncode(PbJsonValue* val);
PB_API PB_NEW(PbBuffer) pbJsonEncodeWithFlags(PbJsonValue* val, int64_t flags);
/// Null if the charset lacks a character and its flags say to abort.
PB_API PB_NEW(PbBuffer) pbJsonTryEncodeWithOptions(PbJsonValue* val, PbJsonOptions* opt);

PB_API PB_NEW(PbString) pbJsonEncodeToString(PbJsonValue* val);
PB_API PB_NEW(PbString) pbJsonEncodeToStringWithFlags(PbJsonValue* val, int64_t flags);
PB_API PB_NEW(PbString) pbJsonEncodeToStringWithOptions(PbJsonValue* val, PbJsonOptions* opt);
