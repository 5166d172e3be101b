// The version queries of this product and of its siblings parse both forms, so their layout is fixed.

#include <pb/pb_runtime_target.h>
#include <pb/pb_runtime_version.h>
#include <pb/cxx/format.hpp>
#include <pb/cxx/string.hpp>

#include "commands.hpp"
#include "console.hpp"
#include "runtime.hpp"

namespace host {

ExitStatus printVersion(const Invocation&) {
    const Runtime runtime(PB_RUNTIME_FLAG_MINIMAL);
    const Ref line = pb::format(
        "%~s-ldr/%~s (%~s, %~s, %~s, %~s)", pbRuntimeVersionProductName(), pbRuntimeVersionProductVersion(),
        pbRuntimeVersionProductFriendlyName(), pbRuntimeOsFriendlyName(pbRuntimeOs()),
        pbRuntimeHardwareFriendlyName(pbRuntimeHardware()), pbRuntimeVariantFriendlyName(pbRuntimeVariant()));
    return printResult(pb::utf8(line));
}

ExitStatus printVersionInformation(const Invocation&) {
    const Runtime runtime(PB_RUNTIME_FLAG_MINIMAL);
    const Ref lines = pb::format(
        "productName: %~s\n"
        "productVersion: %~s\n"
        "osIdentifier: %~s\n"
        "hardwareIdentifier: %~s",
        pbRuntimeVersionProductName(), pbRuntimeVersionProductVersion(), pbRuntimeOsToIdentifier(pbRuntimeOs()),
        pbRuntimeHardwareToIdentifier(pbRuntimeHardware()));
    return printResult(pb::utf8(lines));
}

}  // namespace host
