#include <ipc/ipc_access_probe.h>

#include <in/in_nw_util.h>
#include <ipc/ipc_client_request.h>
#include <pb/cxx/process.hpp>
#include <pb/cxx/vector.hpp>
#include <tr/cxx/stream.hpp>

#include <algorithm>
#include <deque>

#include "access/credentials.hpp"
#include "base/handle.hpp"
#include "base/outcome.hpp"

namespace {

using Addresses = std::deque<Ref<InAddress>>;

/// The machine's addresses: those most like the server's first or, if that is not known, in ascending order.
Addresses localAddressesFor(InAddress* server) {
    Addresses addresses;
    for (InAddress* address : pb::elements<InAddress>(in___NwUtilGatherLayer3UnicastAddressesVector())) {
        addresses.emplace_back(address);
    }
    if (server) {
        std::ranges::reverse(addresses);  // among equally close ones, the greater goes first
        std::ranges::stable_sort(addresses, std::greater(), [server](InAddress* local) {
            return std::pair(inAddressVersion(local) == inAddressVersion(server), inAddressMatchingBits(server, local));
        });
    }
    return addresses;
}

/// Why nothing can be tried with the record, or null.
const char* whatIsMissing(IpcAccess* access) {
    if (!ipcAccessHasHost(access) && !ipcAccessHasAddress(access)) {
        return "[ipc___AccessProbeImpStateNull()] Access has neither host nor address.";
    }
    if (!ipcAccessHasTransport(access)) {
        return "[ipc___AccessProbeImpStateNull()] ipcAccessHasTransport(): false";
    }
    if (ipcAccessTransport(access) != IPC_TRANSPORT_TLS) {
        return nullptr;
    }
    if (!ipcAccessHasClientCertificate(access)) {
        return "[ipc___AccessProbeImpStateNull()] ipcAccessHasClientCertificate(): false";
    }
    if (!ipcAccessHasClientPrivateKey(access)) {
        return "[ipc___AccessProbeImpStateNull()] ipcAccessHasPrivateKey(): false";
    }
    return ipcAccessHasServerCertificate(access)
               ? nullptr
               : "[ipc___AccessProbeImpStateNull()] ipcAccessHasServerCertificate(): false";
}

class ProbeImp : public pb::Object<ProbeImp> {
public:
    static constexpr char sortName[] = "IPC___ACCESS_PROBE_IMP";

    ProbeImp(IpcAccess* access, TrAnchor* anchor) : trace("IPC_ACCESS_PROBE", anchor), access_(access) {}

    void start() {
        process_ = pb::process<&ProbeImp::run>(this, "ipc___AccessProbeImpProcessFunc");
        signalable_ = pbSignalableCreateWithProcess(process_);
        pbProcessSchedule(process_);
    }

    void halt() {
        trace.text("[ipc___AccessProbeImpHalt()]");
        pbProcessHalt(process_);
    }

    Ref<IpcClientSession> result() const { return outcome.ended() ? session_ : nullptr; }

    const tr::Stream trace;
    const ipc::Outcome outcome;

private:
    void run() {
        if (outcome.ended()) {
            return;
        }
        if (!options_ && !prepare()) {
            return fail();
        }
        while (session_ || startNextAttempt()) {
            // Read first, so that a TCP session that turns active and fails at once still counts.
            const bool failed = ipcClientSessionError(session_);
            if (connected()) {
                trace.text("[ipc___AccessProbeImpStateEnd()]");
                return outcome.finish(false);
            }
            if (!failed) {
                return;
            }
            session_ = nullptr;
        }
        fail();
    }

    bool connected() const {
        if (!testCall_) {
            return ipcClientSessionActive(session_);
        }
        return ipcClientRequestEnd(testCall_) && !ipcClientSessionError(session_);
    }

    bool usesTls() const { return ipcAccessTransport(access_) == IPC_TRANSPORT_TLS; }

    bool prepare() {
        if (const char* missing = whatIsMissing(access_)) {
            trace.failure(missing);
            return false;
        }
        options_ = ipcClientOptionsCreate();
        ipcClientOptionsSetTransport(options_.slot(), ipcAccessTransport(access_));
        if (ipcAccessHasPort(access_)) {
            ipcClientOptionsSetPort(options_.slot(), ipcAccessPort(access_));
        }
        if (usesTls()) {
            ipcClientOptionsSetInsStack(options_.slot(), createTlsStack());
        }
        localAddresses_ = localAddressesFor(Ref(ipcAccessAddress(access_)));
        return true;
    }

    Ref<InsStack> createTlsStack() const {
        const ipc::Credentials own{ipcAccessClientCertificate(access_), ipcAccessClientPrivateKey(access_)};
        const Ref x509Options = ipc::x509OptionsFor(own, Ref(ipcAccessServerCertificate(access_)));
        Ref options = ipc::pinningTlsOptions();
        insStackOptionsSetCryX509Stack(options.slot(), Ref(cryX509StackCreate(x509Options, trace.anchor())));
        return insStackCreate(options, trace.anchor());
    }

    bool startNextAttempt() {
        while (hosts_.empty()) {
            if (localAddresses_.empty()) {
                trace.failure("[ipc___AccessProbeImpStateInStack()] Local unicast addresses exhausted.");
                return false;
            }
            useLocalAddress(localAddresses_.front());
            localAddresses_.pop_front();
        }
        ipcClientOptionsSetHost(options_.slot(), hosts_.front());
        hosts_.pop_front();

        const Ref client = ipcClientCreate(options_, trace.anchor());
        session_ = ipcClientSessionCreate(client, trace.anchor());
        ipcClientSessionActiveAddSignalable(session_, signalable_);
        ipcClientSessionErrorAddSignalable(session_, signalable_);
        if (usesTls()) {
            // TLS 1.3 ends a client's handshake before the server has judged its certificate. An answer shows the
            // verdict.
            testCall_ = ipcClientRequestCreateCstr(session_, "ipcVersion", -1, nullptr, trace.anchor());
            ipcClientRequestEndAddSignalable(testCall_, signalable_);
        }
        return true;
    }

    void useLocalAddress(InAddress* local) {
        trace.text("[ipc___AccessProbeImpStateInStack()] inAddress: %o", local);
        Ref stackOptions = inOptionsCreate();
        inOptionsSetAddress(stackOptions.slot(), local);
        ipcClientOptionsSetInStack(options_.slot(), Ref(inStackCreate(stackOptions, trace.anchor())));

        const Ref address = ipcAccessAddress(access_);
        if (address && inAddressVersion(address) == inAddressVersion(local)) {
            hosts_.emplace_back(inAddressToString(address));
        }
        if (ipcAccessHasHost(access_)) {
            hosts_.emplace_back(ipcAccessHost(access_));
        }
    }

    void fail() const {
        trace.failure("[ipc___AccessProbeImpStateError()]");
        outcome.finish(true);
    }

    const Ref<IpcAccess> access_;
    Ref<PbProcess> process_;
    Ref<PbSignalable> signalable_;

    // These belong to the process until the end, and do not change after it.
    Ref<IpcClientOptions> options_;
    Addresses localAddresses_;         ///< Still to be tried.
    std::deque<Ref<PbString>> hosts_;  ///< Still to be tried from the current local address.
    Ref<IpcClientSession> session_;
    Ref<IpcClientRequest> testCall_;  ///< On that session; null over TCP.
};

}  // namespace

struct IpcAccessProbe : ipc::Handle<IpcAccessProbe, ProbeImp> {
    using Handle::Handle;
};
PB_DEFINE_CLASS(IpcAccessProbe, ipcAccessProbe, IPC_ACCESS_PROBE);

PB_NEW(IpcAccessProbe) ipcAccessProbeCreate(IpcAccess* access, TrAnchor* anchor) {
    PB_ASSERT(access);
    return pb::make<IpcAccessProbe>(access, anchor);
}

void ipcAccessProbeTraceCompleteAnchor(IpcAccessProbe* probe, TrAnchor* anchor) {
    impOf(probe).trace.complete(anchor);
}

bool ipcAccessProbeEnd(IpcAccessProbe* probe) {
    return impOf(probe).outcome.ended();
}

void ipcAccessProbeEndAddSignalable(IpcAccessProbe* probe, PbSignalable* signalable) {
    pbSignalAddSignalable(impOf(probe).outcome.end, signalable);
}

void ipcAccessProbeEndDelSignalable(IpcAccessProbe* probe, PbSignalable* signalable) {
    pbSignalDelSignalable(impOf(probe).outcome.end, signalable);
}

bool ipcAccessProbeError(IpcAccessProbe* probe) {
    return impOf(probe).outcome.failed();
}

void ipcAccessProbeErrorAddSignalable(IpcAccessProbe* probe, PbSignalable* signalable) {
    pbSignalAddSignalable(impOf(probe).outcome.error, signalable);
}

void ipcAccessProbeErrorDelSignalable(IpcAccessProbe* probe, PbSignalable* signalable) {
    pbSignalDelSignalable(impOf(probe).outcome.error, signalable);
}

PB_NEW(IpcClientSession) ipcAccessProbeClientSession(IpcAccessProbe* probe) {
    return impOf(probe).result();
}

bool ipcAccessProbeHasClientSession(IpcAccessProbe* probe) {
    return impOf(probe).result() != nullptr;
}
