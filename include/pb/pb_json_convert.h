/// Between stores and JSON. Keyed stores are objects, array stores are arrays, and locations carry over.
#pragma once

#include <pb/pb_json_value.h>

/// Values that were set as null, truth values or finite numbers become such; all others become strings.
PB_API PB_NEW(PbJsonValue) pbJsonConvertFromStore(PbStore* store);
/// The value must be an object or an array. A member whose name is no store address is left out, and a number that is
/// neither an integer nor a finite real becomes a plain text.
PB_API PB_NEW(PbStore) pbJsonConvertToStore(PbJsonValue* value);
