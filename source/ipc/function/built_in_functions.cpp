// The functions that every server offers. They take no payload, and leave a request that has one unanswered.

#include <pb/pb_module.h>
#include <pb/pb_module_version.h>
#include <pb/pb_runtime_version.h>
#include <pb/pb_timezone.h>
#include <ipc/cxx/functions.hpp>

#include "base/components.hpp"

namespace {

void version(PbEncoder* answer, IpcServerRequest*) {
    pbEncoderEncodeString(answer, Ref(pbRuntimeVersionProductName()));
    pbEncoderEncodeString(answer, Ref(pbRuntimeVersionProductFriendlyName()));
    pbEncoderEncodeInt(answer, pbRuntimeVersionProductVersionMajor());
    pbEncoderEncodeInt(answer, pbRuntimeVersionProductVersionMinor());
    pbEncoderEncodeInt(answer, pbRuntimeVersionProductVersionRelease());
    pbEncoderEncodeInt(answer, pbModuleVersionCompatibility(Ref(pbModuleVersion(pbModule()))));
}

void functionTable(PbEncoder* answer, IpcServerRequest*) {
    pbEncoderEncodeStringVector(answer, Ref(ipcFunctionTableFunctionNamesVector()));
}

void identifier(PbEncoder* answer, IpcServerRequest* request) {
    const Ref options = ipcServerSessionOptions(Ref(ipcServerRequestSession(request)));
    pbEncoderEncodeOptionalString(answer, Ref(ipcServerOptionsIdentifier(options)));
}

void currentTime(PbEncoder* answer, IpcServerRequest*) {
    pbEncoderEncodeString(answer, Ref(pbTimeToString(Ref(pbTimeNow()))));
    pbEncoderEncodeInt(answer, pbTimezoneUtcOffset());
    pbEncoderEncodeInt(answer, pbTimestamp());
}

template <auto encodeAnswer>
void answerWith(PbObj*, IpcServerRequest* request) {
    if (ipcServerRequestPayloadLength(request) == 0) {
        const Ref answer = pbEncoderCreate();
        encodeAnswer(answer, request);
        ipc::respond(request, answer);
    }
}

constexpr ipc::Function functions[] = {
    {"ipcVersion", answerWith<version>},
    {"ipcFunctionTable", answerWith<functionTable>},
    {"ipcIdentifier", answerWith<identifier>},
    {"ipcTime", answerWith<currentTime>},
};
constinit ipc::FunctionSet registered{functions};

}  // namespace

PB_DEFINE_COMPONENT(ipc___Functions, registered);
