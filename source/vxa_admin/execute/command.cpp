#include "execute/command.hpp"

#include <pb/cxx/process.hpp>
#include <pb/cxx/string.hpp>

#include "execute/job.hpp"

namespace vxa_admin {
namespace {

/// Of what a command may print for `outputOf`, as held (see job.hpp): some twenty thousand lines of unit files, the
/// longest that the module reads, of which a large system lists a few thousand.
constexpr int64_t maxOutput = 16 * maxHeldOutput;

Ref<VxaAdminExecute> tryStart(PbString* command, TrAnchor* anchor) {
    return tryExecuteForOutput(Ref(vxaAdminExecuteOptionsCreate(command)), anchor, maxOutput);
}

int64_t awaitResult(VxaAdminExecute* execute) {
    vxaAdminExecuteInputEnd(execute);
    const Ref ended = pbSignalCreate();
    const Ref signalable = pbSignalableCreateWithSignal(ended);
    vxaAdminExecuteEndAddSignalable(execute, signalable);
    pbSignalWait(ended);
    vxaAdminExecuteEndDelSignalable(execute, signalable);
    return vxaAdminExecuteEndResult(execute);
}

}  // namespace

int64_t awaitEnd(VxaAdminExecute* execute) {
    // Nobody takes it, and a command may print without end.
    dropOutput(execute);
    return awaitResult(execute);
}

bool succeeds(PbString* command) {
    const Ref execute = tryStart(command, nullptr);
    return execute && awaitEnd(execute) == 0;
}

std::optional<std::string> outputOf(PbString* command, TrAnchor* anchor) {
    const Ref execute = tryStart(command, anchor);
    if (!execute) {
        return std::nullopt;
    }
    awaitResult(execute);
    if (outputWasTooLong(execute)) {
        return std::nullopt;
    }
    std::string output;
    while (const Ref line = vxaAdminExecuteOutput(execute)) {
        output += pb::utf8(line) + '\n';
    }
    return output;
}

Ref<PbString> shellQuoted(PbString* text) {
    std::u32string word = U"'";
    for (const PbChar character : pb::chars(text)) {
        if (character == U'\'') {
            word += U"'\\''";
        } else {
            word += character;
        }
    }
    return pb::string(word + U"'");
}

}  // namespace vxa_admin
