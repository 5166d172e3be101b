#pragma once

#include <pb/pb_obj.h>

namespace tr {

/// A store on one line, as in `{port=12100 tls={privateKey=(hidden)}}`.
Ref<PbString> storeTextWithoutSecrets(PbStore* store);

}  // namespace tr
