/// Asking the installed products of our family for their versions. Both functions block while the loaders run.
#pragma once

#include <pb/pb_store.h>
#include <tr/tr.h>

/// The product's "version", "os" and "cpu", or null if its loader does not tell them. The names must be valid; without
/// the friendly one, the place of versions before 4.6.1 is not tried. The anchor may be null.
Ref<PbStore> vxaAdmin___VersionProduct(PbString* productName, PbString* optionalFriendlyName, TrAnchor* anchor);

/// That store under the name of each product that has one. The stream may be null.
Ref<PbStore> vxaAdmin___VersionsStore(TrStream* stream);
