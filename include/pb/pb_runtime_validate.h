/// The rules for the texts that identify a product. Check a text from outside with them before passing it on.
#pragma once

#include <pb/pb_obj.h>

/// 1 to 32 lower-case letters and digits, the first a letter.
PB_API bool pbRuntimeValidateProductName(PbString* productName);
/// 1 to 100 letters, digits and single inner spaces.
PB_API bool pbRuntimeValidateProductFriendlyName(PbString* productFriendlyName);
/// Three non-negative integers, joined by points.
PB_API bool pbRuntimeValidateProductVersion(PbString* productVersion);
/// As the friendly name, with hyphens.
PB_API bool pbRuntimeValidateProductVendorName(PbString* productVendorName);
/// As the friendly name, with any of "(),-.:;@".
PB_API bool pbRuntimeValidateProductCopyright(PbString* productCopyright);
/// The same as `pbModuleNameOk`.
PB_API bool pbRuntimeValidateModuleName(PbString* moduleName);
