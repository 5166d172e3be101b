#include "execute/command.hpp"

#include <pb/cxx/process.hpp>
#include <pb/cxx/string.hpp>

namespace vxa_admin {
namespace {

Ref<VxaAdminExecute> tryStart(PbString* command, TrAnchor* anchor) {
    return vxaAdminExecuteTryCreate(Ref(vxaAdminExecuteOptionsCreate(command)), anchor);
}

}  // namespace

int64_t awaitEnd(VxaAdminExecute* execute) {
    vxaAdminExecuteInputEnd(execute);
    const Ref ended = pbSignalCreate();
    const Ref signalable = pbSignalableCreateWithSignal(ended);
    vxaAdminExecuteEndAddSignalable(execute, signalable);
    pbSignalWait(ended);
    vxaAdminExecuteEndDelSignalable(execute, signalable);
    return vxaAdminExecuteEndResult(execute);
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
    awaitEnd(execute);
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
