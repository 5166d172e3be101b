// Echoes between our client and our server on loopback, and the same bytes between two threads on bare sockets.

#include <cry/cry.h>
#include <in/in_stack.h>
#include <ins/ins.h>
#include <ipc/ipc.h>
#include <pb/pb_runtime_modules.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/scope.hpp>
#include <pb/cxx/string.hpp>

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/tcp.h>

#include <deque>
#include <thread>
#include <vector>

namespace {

constexpr int64_t smallPayload = 64;
// 1,048,576 bytes.
constexpr int64_t largePayload = 1 << 20;

/// Client and server share one self-signed certificate.
Ref<InsStack> createTlsStack() {
    const Ref key = cryTryGenerateRsaKeyPair(2048);
    const Ref certificate = cryTryGenerateCertificate(key, nullptr, nullptr, 1);
    // The one certificate is used twice: with its key as the identity, and as the sole entry of
    // the trusted list, since no other certificate vouches for a self-signed one.
    Ref identity = cryX509IdentityCreate();
    cryX509IdentitySetCertificate(identity.slot(), certificate);
    cryX509IdentitySetPrivateKey(identity.slot(), key);
    Ref trusted = cryX509CertificatesCreate();
    cryX509CertificatesAppendCertificate(trusted.slot(), certificate);
    Ref x509 = cryX509StackOptionsCreate();
    cryX509StackOptionsSetIdentity(x509.slot(), identity);
    cryX509StackOptionsSetTrustedCertificates(x509.slot(), trusted);

    Ref options = insStackOptionsCreate();
    insStackOptionsSetCertificateFlags(options.slot(), INS_CERTIFICATE_FLAG_PINNED);
    insStackOptionsSetCryX509Stack(options.slot(), Ref(cryX509StackCreate(x509, nullptr)));
    return insStackCreate(options, nullptr);
}

/// A server that offers "benchEcho", and a client of it.
class EchoService {
public:
    // Client and server get the same two stacks for either transport, so one constructor serves
    // all the benchmarks. Neither is given a port, so both go by the library's default.
    explicit EchoService(int64_t transport) {
        const Ref host = pb::string("127.0.0.1");
        Ref stackOptions = inOptionsCreate();
        inOptionsSetAddress(stackOptions.slot(), Ref(inAddressTryCreateFromString(host)));
        const Ref stack = inStackCreate(stackOptions, nullptr);
        const Ref tlsStack = createTlsStack();

        Ref serverOptions = ipcServerOptionsCreate();
        ipcServerOptionsSetTransport(serverOptions.slot(), transport);
        ipcServerOptionsSetInStack(serverOptions.slot(), stack);
        ipcServerOptionsSetInsStack(serverOptions.slot(), tlsStack);
        server_ = ipcServerCreate(serverOptions, nullptr);

        Ref clientOptions = ipcClientOptionsCreate();
        ipcClientOptionsSetTransport(clientOptions.slot(), transport);
        ipcClientOptionsSetInStack(clientOptions.slot(), stack);
        ipcClientOptionsSetInsStack(clientOptions.slot(), tlsStack);
        ipcClientOptionsSetHost(clientOptions.slot(), host);
        client_ = ipcClientCreate(clientOptions, nullptr);

        // The signal is registered before the server's state is checked. In the opposite order, an
        // update between the check and the registration would be missed, and the wait could last
        // forever.
        const Ref updated = pbSignalCreate();
        const Ref signalable = pbSignalableCreateWithSignal(updated);
        ipcServerUpdateAddSignalable(server_, signalable);
        if (!ipcServerUp(server_)) {
            pbSignalWait(updated);
        }
    }

    // Waits until the session is active. The callers do this ahead of their timed loop, so the
    // cost of connecting stays out of the figures.
    Ref<IpcClientSession> connect() const {
        Ref session = ipcClientSessionCreate(client_, nullptr);
        ipc___ClientSessionActiveWait(session, nullptr);
        return session;
    }

private:
    // Sends the request's own payload back from within the call, so the function itself adds
    // little to the measured time.
    static void echo(PbObj*, IpcServerRequest* request) {
        ipcServerRequestRespond(request, true, Ref(ipcServerRequestPayload(request)));
    }

    // Declared first, so it exists before the constructor's body creates the server, and is
    // released only after the client and the server.
    const Ref<IpcFunction> function_ = ipcFunctionCreateCstr("benchEcho", -1, echo, nullptr);
    Ref<IpcServer> server_;
    Ref<IpcClient> client_;
};

/// An iteration is one answered request.
void ipcEcho(benchmark::State& state, int64_t transport, int64_t payloadLength, size_t inFlight, int idleSessions) {
    // The server offers the administration functions too.
    if (access("/run/vornixad-sandbox", F_OK) != 0 || !pbRuntimeTryLoadModulesCstr("ipc", -1)) {
        return state.SkipWithError("needs the module ipc, inside scripts/sandbox");
    }
    const EchoService service(transport);
    // These sessions are held until the function returns but carry no requests. With 1000 of them,
    // the measured session is the 1001st.
    std::vector<Ref<IpcClientSession>> idle;
    while (std::ssize(idle) < idleSessions) {
        idle.push_back(service.connect());
    }
    const Ref session = service.connect();
    const Ref function = pb::string("benchEcho");
    const Ref payload = pb::buffer(std::string(static_cast<size_t>(payloadLength), 'x'));

    std::deque<Ref<IpcClientRequest>> requests;
    for (auto _ : state) {
        // Tops the queue up to inFlight. With 64, the first iteration creates 64 requests and each
        // later one creates a single request, for the one just removed. With 1 it is a plain round
        // trip.
        while (requests.size() < inFlight) {
            requests.emplace_back(ipcClientRequestCreate(session, function, payload, nullptr));
        }
        // Waits for the oldest request, even if a later one has its answer already, so each
        // iteration retires exactly one.
        ipc___ClientRequestEndWait(requests.front(), nullptr);
        // Only the length is compared, which costs the same for a large payload as for a small
        // one.
        if (ipcClientRequestResponsePayloadLength(requests.front()) != payloadLength) {
            return state.SkipWithError("the echo failed");
        }
        requests.pop_front();
    }
}
// Much of the work happens outside the benchmark's own thread, whose CPU time would leave it out,
// so these go by the wall clock.
BENCHMARK_CAPTURE(ipcEcho, tcp, IPC_TRANSPORT_TCP, smallPayload, 1, 0)->UseRealTime();
BENCHMARK_CAPTURE(ipcEcho, tls, IPC_TRANSPORT_TLS, smallPayload, 1, 0)->UseRealTime();
BENCHMARK_CAPTURE(ipcEcho, pipelined, IPC_TRANSPORT_TCP, smallPayload, 64, 0)->UseRealTime();
BENCHMARK_CAPTURE(ipcEcho, large, IPC_TRANSPORT_TCP, largePayload, 1, 0)->UseRealTime();
// The fixed count keeps the library from calling the function repeatedly to find a suitable one;
// each call would open the 1000 idle sessions again.
BENCHMARK_CAPTURE(ipcEcho, crowded, IPC_TRANSPORT_TLS, smallPayload, 1, 1000)->UseRealTime()->Iterations(20'000);

// Returns the client's end first, then the server's. The listener closes on return, which leaves
// the accepted connection open.
std::pair<pb::Descriptor, pb::Descriptor> connectedSockets() {
    const pb::Descriptor listener(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t length = sizeof address;
    const int on = 1;
    // Turns off the batching of small segments, which could hold back a short message. On Linux
    // the accepted socket inherits this from the listener.
    setsockopt(listener.get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    PB_ASSERT(bind(listener.get(), generic, length) == 0 && listen(listener.get(), 1) == 0);
    // The port was left at zero, so bind picked a free one. This writes it into the address that
    // the client then connects to.
    getsockname(listener.get(), generic, &length);

    pb::Descriptor client(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    setsockopt(client.get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // The kernel completes the connection from the listener's backlog, so one thread can connect
    // first and accept afterwards.
    PB_ASSERT(connect(client.get(), generic, length) == 0);
    return {std::move(client), pb::Descriptor(accept4(listener.get(), nullptr, nullptr, SOCK_CLOEXEC))};
}

void socketEcho(benchmark::State& state, int64_t length) {
    const auto [client, server] = connectedSockets();
    const auto size = static_cast<size_t>(length);
    const std::jthread echo([&, descriptor = server.get()] {
        std::vector<char> bytes(size);
        // A large message arrives in pieces, and MSG_WAITALL gathers them before the reply. At the
        // end of the stream recv returns 0, on an error -1; neither equals the length, so the
        // thread ends.
        while (recv(descriptor, bytes.data(), size, MSG_WAITALL) == length) {
            send(descriptor, bytes.data(), size, MSG_NOSIGNAL);
        }
    });
    std::vector<char> bytes(size);
    for (auto _ : state) {
        // Sending everything before reading cannot block both sides, because the other thread
        // takes in the whole message before it replies.
        send(client.get(), bytes.data(), size, MSG_NOSIGNAL);
        recv(client.get(), bytes.data(), size, MSG_WAITALL);
    }
    // Ends the stream for the echo thread, which the jthread's destructor then joins; without this
    // the join would never return. The sockets are declared before the thread, so they close after
    // it.
    shutdown(client.get(), SHUT_WR);
}
BENCHMARK_CAPTURE(socketEcho, small, smallPayload)->UseRealTime();
BENCHMARK_CAPTURE(socketEcho, large, largePayload)->UseRealTime();

}  // namespace
