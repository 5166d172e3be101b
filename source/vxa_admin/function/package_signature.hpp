/// The check of a package against its signature, with the words that tell a person what failed.
#pragma once

#include <pb/pb_path.h>
#include <pb/pb_string.h>
#include <tr/tr.h>

#include <functional>

namespace vxa_admin {

/// Takes each line that tells of a failure.
using FailureLines = std::function<void(PbString* line)>;

/// Null when the file matches the signature under the product's signing key; otherwise the reason, led by the name of
/// the file concerned: `name` for the package, as its user knows it. Failures are traced on the stream, if one is
/// given.
Ref<PbString> packageSignatureFailure(PbPath* path, PbString* name, PbString* signature, TrStream* optionalStream);

/// Whether the file matches the signature, as `vxaAdmin___FunctionPackageInstallImpSignaturesCheck` tells, for a check
/// that runs apart from the stream's owner: the lines that it would trace go to the function instead.
bool packageSignatureMatches(PbPath* path, PbString* signature, const FailureLines& failureLines);

}  // namespace vxa_admin
