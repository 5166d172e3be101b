// All that a client sends on one connection to a running server. Once the client is done, the server must close the
// connection too; if it does not, the fuzzer reports a time-out.

#include <in/in_stack.h>
#include <ipc/ipc.h>
#include <pb/pb_encoder.h>
#include <pb/cxx/component.hpp>
#include <pb/cxx/scope.hpp>
#include <pb/cxx/vector.hpp>

#include <arpa/inet.h>

#include <vector>

#include "fuzz/fuzz.hpp"

namespace {

constexpr uint16_t port = 12101;
constexpr uint8_t requestType = 1;

/// These functions change the machine and run commands, which is too slow here. A system test feeds them.
constexpr std::string_view administration = "vxaAdmin";

constinit pb::Global<IpcServer> server;

void startServer() {
    Ref stackOptions = inOptionsCreate();
    inOptionsSetAddress(stackOptions.slot(), Ref(inAddressTryCreateFromString(pb::string("127.0.0.1"))));
    Ref options = ipcServerOptionsCreate();
    ipcServerOptionsSetTransport(options.slot(), IPC_TRANSPORT_TCP);
    ipcServerOptionsSetInStack(options.slot(), Ref(inStackCreate(stackOptions, nullptr)));
    server = ipcServerCreate(options, nullptr);

    const Ref updated = pbSignalCreate();
    const Ref signalable = pbSignalableCreateWithSignal(updated);
    ipcServerUpdateAddSignalable(server, signalable);
    if (!ipcServerUp(server)) {
        pbSignalWait(updated);
    }
}

/// Well-formed requests, so that mutations reach the functions. Each takes a byte for its function, a byte for the
/// length of its payload, and then that payload.
Ref<PbBuffer> requestsFrom(std::string_view input) {
    std::vector<Ref<PbString>> functions;
    for (PbString* name : pb::elements<PbString>(ipcFunctionTableFunctionNamesVector())) {
        if (!pb::utf8(name).starts_with(administration)) {
            functions.emplace_back(name);
        }
    }
    const Ref frames = pbEncoderCreate();
    for (int64_t number = 0; !input.empty(); ++number) {
        PbString* function = functions[fuzz::choose(input, std::ssize(functions))];
        const int64_t length = fuzz::choose(input, 256);
        const std::string_view payload = input.substr(0, length);
        input.remove_prefix(payload.size());

        const Ref message = pbEncoderCreate();
        pbEncoderWriteByte(message, requestType);
        pbEncoderEncodeInt(message, number);
        pbEncoderEncodeString(message, function);
        pbEncoderEncodeBuffer(message, pb::buffer(payload));
        pbEncoderEncodeBuffer(frames, Ref(pbEncoderBuffer(message)));
    }
    return pbEncoderBuffer(frames);
}

void converse(std::string_view bytes) {
    const pb::Descriptor client(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const sockaddr_in address{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}, {}};
    PB_ASSERT(TEMP_FAILURE_RETRY(connect(client.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address)) ==
              0);
    send(client.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
    shutdown(client.get(), SHUT_WR);

    char answers[4096];
    while (TEMP_FAILURE_RETRY(recv(client.get(), answers, sizeof answers, 0)) > 0) {
    }
}

}  // namespace

void fuzz::run(std::string_view input) {
    if (!server) {
        startServer();
    }
    if (choose(input, 2) == 1) {
        converse(pb::byteText(requestsFrom(input)));
    } else if (input.find(administration) == input.npos) {
        converse(input);
    }
}
