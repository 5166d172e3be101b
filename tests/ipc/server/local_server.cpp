/*
 * Sets up a loopback server's options and a bare client connection that sends and receives whole
 * messages, so that tests can compare the exact bytes. A test creates a server from
 * localServerOptions(), waits with waitUntilUp(), and then passes the result of openChannel() to
 * sendMessage() and receiveMessage().
 */
#include "local_server.hpp"

#include <in/in_tcp_channel.h>
#include <in/in_tcp_flags.h>
#include <pb/pb_encoder.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/string.hpp>

#include "support/store.hpp"
#include "support/wait.hpp"

namespace test {

Ref<InStack> stackOn(std::string_view address) {
    return inStackCreate(Ref(inOptionsRestore(store("address " + std::string(address)))), nullptr);
}

Ref<IpcServerOptions> localServerOptions(std::string_view standardText) {
    Ref options = ipcServerOptionsRestore(store(standardText));
    ipcServerOptionsSetTransport(options.slot(), IPC_TRANSPORT_TCP);
    ipcServerOptionsSetInStack(options.slot(), stackOn("127.0.0.1"));
    return options;
}

bool waitUntilUp(IpcServer* server, bool up) {
    return waitUntil(server, ipcServerUpdateAddSignalable, [&] { return ipcServerUp(server) == up; });
}

Ref<IpcTransportChannel> openChannel(int64_t port, std::string_view address, int64_t maxFrameSize) {
    const Ref remote = inTcpAddressCreate(Ref(inAddressTryCreateFromString(pb::string(address))), port);
    const Ref tcp = inTcpChannelTryCreate(stackOn("127.0.0.1"), nullptr, nullptr, nullptr, -1, remote,
                                          IN_TCP_FLAG_SUPPRESS_TRACE, nullptr);
    return tcp ? ipcTransportChannelCreateWithTcpChannel(tcp, maxFrameSize, nullptr) : nullptr;
}

void sendMessage(IpcTransportChannel* channel, std::string_view message) {
    ipcTransportChannelSend(channel, pb::buffer(message), false);
}

std::string receiveMessage(IpcTransportChannel* channel) {
    // One signal stands behind both registrations, so a single wait wakes for a message as well as
    // for the end of the channel.
    const Ref woken = pbSignalCreate();
    const Ref alertable = pbAlertableCreateWithSignal(woken);
    const Ref signalable = pbSignalableCreateWithSignal(woken);
    ipcTransportChannelReceiveAddAlertable(channel, alertable);
    ipcTransportChannelEndAddSignalable(channel, signalable);
    if (!waitFor(woken)) {
        return "(timeout)";
    }
    ipcTransportChannelEndDelSignalable(channel, signalable);
    // Asked for after either kind of wake-up: messages that came before the end are still handed
    // out, and null means that none is left.
    const Ref message = ipcTransportChannelReceive(channel);
    return message ? std::string(pb::byteText(message)) : "(end)";
}

std::string requestMessage(int64_t number, std::string_view function, std::string_view payload) {
    const Ref encoder = pbEncoderCreate();
    // The leading 1 marks a request; the number after it comes back in the answer, which is how a
    // test tells answers apart.
    pbEncoderWriteByte(encoder, 1);
    pbEncoderEncodeInt(encoder, number);
    pbEncoderEncodeString(encoder, pb::string(function));
    pbEncoderEncodeBuffer(encoder, pb::buffer(payload));
    return std::string(pb::byteText(Ref(pbEncoderBuffer(encoder))));
}

}  // namespace test
