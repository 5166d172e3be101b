/// The check of a package against its signature, with the words that tell a person what failed.
#pragma once

#include <pb/pb_path.h>
#include <pb/pb_string.h>
#include <tr/tr.h>

namespace vxa_admin {

/// Null when the file matches the signature under the product's signing key; otherwise the reason, led by the name of
/// the file concerned: `name` for the package, as its user knows it. Failures are traced on the stream, if one is
/// given.
Ref<PbString> packageSignatureFailure(PbPath* path, PbString* name, PbString* signature, TrStream* optionalStream);

}  // namespace vxa_admin
