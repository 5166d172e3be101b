/// What a client can observe. A subject's `poll` registers the signalable for the next change, and gives the
/// notification of what has changed since the last call, or null. Its `leave` ends the registration.
#pragma once

#include <cs/cs_object.h>
#include <cs/cs_status.h>
#include <pb/pb_encoder.h>
#include <pb/pb_module.h>

namespace csipc {

enum class Notification { objectStatus = 0, moduleStatus = 1, halted = 2 };

/// A payload that so far holds only its kind.
Ref<PbEncoder> startNotification(Notification kind);

/// Follows the items of one status, which may be null, until that ends.
class ItemTracker {
public:
    explicit ItemTracker(Ref<CsStatus> status = nullptr) : status_(std::move(status)) {}

    /// Whether the items have changed.
    bool refresh(PbSignalable* signalable);
    void leave();

    /// Null while there are none.
    Ref<PbStore> items() const { return pb::convert(items_, csStatusItemsStore); }

private:
    Ref<CsStatus> status_;
    Ref<CsStatusItems> items_;
    /// Pass the status's next update on to the signalable. A registration with a status cannot be deleted, so the
    /// status holds the wake-up of the relay, and `leave` halts that.
    Ref<PbSignal> relay_;
    Ref<PbSignalable> relayWake_;
};

/// The status that a module has when the observation starts.
class ModuleSubject {
public:
    static constexpr char observerSortName[] = "CSIPC___STATUS_SERVER_MODULE";
    static constexpr char processName[] = "csipc___StatusServerModuleProcessFunc";
    static constexpr auto nameOk = pbModuleNameOk;

    explicit ModuleSubject(PbString* name) : tracker_(csModuleStatusByModuleName(name)) {}

    Ref<PbEncoder> poll(PbSignalable* signalable);
    void leave() { tracker_.leave(); }

private:
    ItemTracker tracker_;
};

/// The sort and the status of whichever configuration object has the name.
class ObjectSubject {
public:
    static constexpr char observerSortName[] = "CSIPC___STATUS_SERVER_OBJECT";
    static constexpr char processName[] = "csipc___StatusServerObjectProcessFunc";
    static constexpr auto nameOk = csObjectRecordNameOk;

    explicit ObjectSubject(PbString* name) { csObjectObserverConfigure(resolver_, name, nullptr); }

    Ref<PbEncoder> poll(PbSignalable* signalable);
    void leave() { tracker_.leave(); }

private:
    const Ref<CsObjectObserver> resolver_ = csObjectObserverCreate();
    Ref<PbObj> object_;
    ItemTracker tracker_;
};

}  // namespace csipc
