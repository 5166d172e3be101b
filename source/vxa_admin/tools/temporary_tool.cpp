#include <vxa_admin/vxa_admin_temporary_in_address.h>
#include <pb/cxx/command_line.hpp>
#include <pb/cxx/wait.hpp>

#include "tools/tools.hpp"

namespace vxa_admin {
namespace {

/// Until the abort signal, or until the address is lost.
void hold(VxaAdminTemporaryInAddress* temporary, InAddress* address, PbMessageSink* out, PbSignal* abortSignal) {
    do {
        const Ref changed = pbSignalCreate();
        const Ref signalable = pbSignalableCreateWithSignal(changed);
        vxaAdminTemporaryInAddressUpdateAddSignalable(temporary, signalable);
        const bool ended = vxaAdminTemporaryInAddressEnd(temporary);  // first, since an error comes with the end
        if (vxaAdminTemporaryInAddressError(temporary)) {
            pb::fail(out, "temporary in address %o has gone to state error!", address);
            return;
        }
        if (ended) {
            pb::fail(out, "temporary in address %o has gone to state end!", address);
            return;
        }
        if (vxaAdminTemporaryInAddressUp(temporary)) {
            pb::fail(out, "temporary in address %o has gone to state up!", address);
        }
        pb::waitForAny({changed, abortSignal});
        vxaAdminTemporaryInAddressUpdateDelSignalable(temporary, signalable);
    } while (!abortSignal || !pbSignalAsserted(abortSignal));
}

}  // namespace

bool temporaryTool(PbVector* argv, PbMessageSink* out, PbSignal* abortSignal) {
    Ref<InAddress> address;
    Ref<PbString> interface;
    std::optional<int64_t> bits = 24;
    const auto takeAddress = [&](pb::CommandLine& line) {
        address = inAddressTryCreateFromString(line.value());
        return address || line.refuse("invalid ip address specified");
    };
    const auto takeBits = [&](pb::CommandLine& line) {
        bits = line.intValue(1, 127);
        return bits || pb::fail(out, "invalid address matching bits: %s", line.value());
    };
    pb::CommandLine line(argv, out);
    if (!line.parse({{"address", PB_OPT_FLAG_ARGUMENT, takeAddress},
                     {"interface", interface},
                     {"bits", PB_OPT_FLAG_ARGUMENT, takeBits}})) {
        return false;
    }
    if (!address) {
        return pb::fail(out, "--address must be specified");
    }
    if (!vxaAdmin___TemporaryInAddressMatchingBitsOk(address, *bits)) {
        return pb::fail(out, "invalid address matching bits: %i", *bits);
    }
    if (!interface) {
        return pb::fail(out, "--interface must be specified");
    }
    const Ref options = vxaAdminTemporaryInAddressOptionsCreate(interface, address, *bits);
    const Ref temporary = vxaAdminTemporaryInAddressCreate(options, nullptr);
    hold(temporary, address, out, abortSignal);
    // Releasing the temporary address takes it away again, so the tool never ends in success.
    return false;
}

}  // namespace vxa_admin
