// The functions that start and stop status observers, and the status server that holds those of one connection.

#include <ipc/cxx/functions.hpp>
#include <pb/cxx/allowance.hpp>
#include <tr/cxx/stream.hpp>

#include <map>
#include <tuple>
#include <type_traits>

#include "base/components.hpp"
#include "base/decode.hpp"
#include "status/observer.hpp"

namespace {

/// Of one connection. Each lives until it is stopped, so a client could otherwise start them without end.
constexpr size_t maxObservers = 100;
/// What observers keep of their start requests, mostly the subject's name: of one connection, as much as a start
/// request of a mebibyte, and of all, sixteen times that. Every character may be kept, at four bytes, so a start
/// request counts four times its length.
constexpr int64_t maxKeptBytes = 4 * 1024 * 1024;
constexpr int64_t maxKeptBytesInAll = 16 * maxKeptBytes;

constinit pb::Allowance keptBytes{maxKeptBytesInAll};

using csipc::ModuleSubject;
using csipc::ObjectSubject;

/// A notable line of the handlers, as written for each subject.
struct Line {
    const char* module;
    const char* object;

    template <class Subject>
    const char* of() const {
        return std::is_same_v<Subject, ModuleSubject> ? module : object;
    }
};

constexpr Line startMalformed{"[csipc___StatusServerHandleModuleStartObserve()] Server request malformed.",
                              "[csipc___StatusServerHandleObjectStartObserve()] Server request malformed."};
constexpr Line notCreated{
    "[csipc___StatusServerHandleModuleStartObserve()] csipc___StatusServerModuleTryCreate(): null",
    "[csipc___StatusServerHandleObjectStartObserve()] csipc___StatusServerObjectTryCreate(): null"};
constexpr Line startHalted{"[csipc___StatusServerHandleModuleStartObserve()] csipc___StatusServerHaltSignal",
                           "[csipc___StatusServerHandleObjectStartObserve()] csipc___StatusServerHaltSignal"};
constexpr Line tooMany{"[csipc___StatusServerHandleModuleStartObserve()] Too many observers.",
                       "[csipc___StatusServerHandleObjectStartObserve()] Too many observers."};
constexpr Line tooLarge{"[csipc___StatusServerHandleModuleStartObserve()] Too many bytes kept by observers.",
                        "[csipc___StatusServerHandleObjectStartObserve()] Too many bytes kept by observers."};
constexpr Line stopMalformed{"[csipc___StatusServerHandleModuleStopObserve()] Server request malformed.",
                             "[csipc___StatusServerHandleObjectStopObserve()] Server request malformed."};

/// The closure of the functions, so that the module is not unloaded under a running one. It is also the key under
/// which a connection keeps its status server.
struct StatusService : pb::Object<StatusService> {
    static constexpr char sortName[] = "CSIPC___STATUS_SERVICE";

    const Ref<PbSignal> halted = pbSignalCreate();
};

/// Its process holds it until the connection ends or the module is halted.
class StatusServer : public pb::Object<StatusServer> {
public:
    static constexpr char sortName[] = "CSIPC___STATUS_SERVER";

    /// The handlers of a connection run one after another, so no two of them make one at once.
    static Ref<StatusServer> of(IpcServerSession* session, StatusService* service) {
        Ref server = pb::as<StatusServer>(ipcServerSessionKey(session, pb::obj(service)));
        if (!server) {
            server = pb::make<StatusServer>(session, service);
            server->start();
        }
        return server;
    }

    StatusServer(IpcServerSession* session, StatusService* service) : session_(session), service_(service) {
        ipcServerSessionTraceCompleteAnchor(session, trace_.anchor(TR_ANCHOR_USES));
    }

    template <class Subject>
    bool startObserve(PbDecoder* payload) {
        const int64_t kept = pbDecoderRemaining(payload) * static_cast<int64_t>(sizeof(PbChar));
        Ref<PbIdentifier> channel;
        if (!pbDecoderTryDecodeIdentifier(payload, channel.slot())) {
            trace_.failure(startMalformed.of<Subject>());
            return false;
        }
        haltObserver<ObjectSubject>(channel);
        haltObserver<ModuleSubject>(channel);

        // Before the name is checked, which takes long for a large one.
        if (!kept_.tryTake(kept)) {
            trace_.failure(tooLarge.of<Subject>());
            return false;
        }
        if (!tryStart<Subject>(channel, payload, kept)) {
            kept_.giveBack(kept);
            return false;
        }
        return true;
    }

    template <class Subject>
    bool stopObserve(PbDecoder* payload) {
        Ref<PbIdentifier> channel;
        if (!pbDecoderTryDecodeIdentifier(payload, channel.slot()) || pbDecoderRemaining(payload) != 0) {
            trace_.failure(stopMalformed.of<Subject>());
            return false;
        }
        haltObserver<Subject>(channel);
        return true;
    }

    /// Answers with the outcome of one of the two operations above.
    void handle(IpcServerRequest* request, bool (StatusServer::*operation)(PbDecoder*)) {
        const pb::LockGuard guard(&lock_);
        ipcServerRequestTraceCompleteAnchor(request, trace_.anchor());
        ipcServerRequestRespond(request, (this->*operation)(ipc::payloadDecoder(request)), nullptr);
    }

private:
    template <class Subject>
    bool tryStart(PbIdentifier* channel, PbDecoder* payload, int64_t kept) {
        const Ref name = csipc::decodeFinalName(payload, Subject::nameOk);
        if (!name) {
            trace_.failure(notCreated.of<Subject>());
            return false;
        }
        // The tear-down may be over already, and then nothing would halt the observer.
        if (pbSignalAsserted(service_->halted)) {
            trace_.failure(startHalted.of<Subject>());
            return false;
        }
        if (observers<ObjectSubject>().size() + observers<ModuleSubject>().size() >= maxObservers) {
            trace_.failure(tooMany.of<Subject>());
            return false;
        }
        const Ref observer = pb::make<csipc::Observer<Subject>>(session_, channel, name);
        observer->start();
        observers<Subject>().emplace(channel, Started<Subject>{observer, kept});
        return true;
    }

    template <class Subject>
    struct Started {
        Ref<csipc::Observer<Subject>> observer;
        int64_t keptBytes;
    };

    template <class Subject>
    using Observers = std::map<Ref<PbIdentifier>, Started<Subject>, pb::ObjectOrder>;

    void start() {
        process_ = pb::process<&StatusServer::run>(this, "csipc___StatusServerProcessFunc");
        signalable_ = pbSignalableCreateWithProcess(process_);

        // Either registration may start the tear-down, which must find all of this done.
        const pb::LockGuard guard(&lock_);
        ipcServerSessionSetKey(session_, service_.obj(), pb::obj(this));
        ipcServerSessionEndAddSignalable(session_, signalable_);
        pbSignalAddSignalable(service_->halted, signalable_);
    }

    /// Runs once, to tear down.
    void run() {
        const pb::LockGuard guard(&lock_);
        trace_.text(ipcServerSessionEnd(session_)
                        ? "[csipc___StatusServerProcessFunc()] ipcServerSessionEnd(): true"
                        : "[csipc___StatusServerProcessFunc()] csipc___StatusServerHaltSignal");
        haltObservers<ObjectSubject>();
        haltObservers<ModuleSubject>();
        pbSignalDelSignalable(service_->halted, signalable_);
        ipcServerSessionEndDelSignalable(session_, signalable_);
        ipcServerSessionDelKey(session_, service_.obj());
        pbProcessHalt(process_);
    }

    template <class Subject>
    Observers<Subject>& observers() {
        return std::get<Observers<Subject>>(observers_);
    }

    template <class Subject>
    void haltObserver(PbIdentifier* channel) {
        if (const auto entry = observers<Subject>().extract(channel)) {
            halt(entry.mapped());
        }
    }

    template <class Subject>
    void haltObservers() {
        for (const auto& [channel, started] : std::exchange(observers<Subject>(), {})) {
            halt(started);
        }
    }

    template <class Subject>
    void halt(const Started<Subject>& started) {
        kept_.giveBack(started.keptBytes);
        started.observer->halt();
    }

    const tr::Stream trace_{sortName};
    const Ref<IpcServerSession> session_;
    const Ref<StatusService> service_;
    Ref<PbProcess> process_;
    Ref<PbSignalable> signalable_;

    pb::Lock lock_;
    std::tuple<Observers<ObjectSubject>, Observers<ModuleSubject>> observers_;
    pb::Share kept_{keptBytes, maxKeptBytes};
};

template <auto operation>
void serve(PbObj* service, IpcServerRequest* request) {
    StatusServer::of(Ref(ipcServerRequestSession(request)), pb::as<StatusService>(service))->handle(request, operation);
}

constexpr ipc::Function functions[] = {
    {"csipcModuleStatusStartObserve", serve<&StatusServer::startObserve<ModuleSubject>>},
    {"csipcModuleStatusStopObserve", serve<&StatusServer::stopObserve<ModuleSubject>>,
     IPC___FUNCTION_FLAG_RELIEVES_SESSION},
    {"csipcObjectStatusStartObserve", serve<&StatusServer::startObserve<ObjectSubject>>},
    {"csipcObjectStatusStopObserve", serve<&StatusServer::stopObserve<ObjectSubject>>,
     IPC___FUNCTION_FLAG_RELIEVES_SESSION},
};
constinit ipc::FunctionSet registered{functions};
constinit pb::Global<StatusService> statusService;

}  // namespace

void csipc___StatusServerStartup() {
    statusService = pb::make<StatusService>();
    registered.start(pb::obj(statusService.get()));
}

void csipc___StatusServerHalt() {
    pbSignalAssert(statusService.get()->halted);
}

void csipc___StatusServerShutdown() {
    registered.stop();
    statusService = nullptr;
}
