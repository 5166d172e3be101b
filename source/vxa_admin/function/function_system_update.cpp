#include <vxa_admin/vxa_admin_function_system_update.h>

#include <pb/cxx/format.hpp>
#include <pb/cxx/string.hpp>

#include "function/bounded_jobs.hpp"
#include "function/command_job.hpp"

namespace vxa_admin {
namespace {

/// The exit status with which "dnf check-update" says so.
constexpr int64_t updatesAvailable = 100;

/// What the trace says, in each state, of a command that could not be started or that failed.
struct StateTexts {
    pb::Format<int64_t> executeFailed;
    const char* tryCreateFailed;
};

/// In the order of the states.
constexpr StateTexts textsOfState[] = {
    {"[vxaAdmin___FunctionSystemUpdateImpStateNull()] vxaAdminExecute failed with %i",
     "[vxaAdmin___FunctionSystemUpdateImpStateNull()] vxaAdminExecuteTryCreate failed"},
    {"[vxaAdmin___FunctionSystemUpdateImpStateUpdate()] vxaAdminExecute failed with %i",
     "[vxaAdmin___FunctionSystemUpdateImpStateUpdate()] vxaAdminExecuteTryCreate failed"},
    {"[vxaAdmin___FunctionSystemUpdateImpStateUpgrade()] vxaAdminExecute failed with %i",
     "[vxaAdmin___FunctionSystemUpdateImpStateUpgrade()] vxaAdminExecuteTryCreate failed"},
};

class SystemUpdateImp : public pb::Object<SystemUpdateImp>, public CommandJob {
public:
    static constexpr char sortName[] = "VXA_ADMIN___FUNCTION_SYSTEM_UPDATE_IMP";

    SystemUpdateImp(bool singleShot, TrAnchor* anchor, Ref<OutputBound> bound,
                    std::optional<DescriptorShare> descriptors)
        : CommandJob("VXA_ADMIN_FUNCTION_SYSTEM_UPDATE", anchor, 0, std::move(bound), std::move(descriptors)),
          singleShot_(singleShot) {}

    void start() {
        setProcess(pb::process<&SystemUpdateImp::run>(this, "vxaAdmin___FunctionSystemUpdateImpProcessFunc"));
        schedule();
    }

private:
    enum class State { null, update, upgrade };

    void run();
    void commandEnded(int64_t result);
    void advance(State next, const char* command);
    void finish(int64_t result);

    const StateTexts& stateTexts() const { return textsOfState[static_cast<size_t>(state_)]; }

    const bool singleShot_;
    State state_ = State::null;
};

void SystemUpdateImp::run() {
    if (takeAbortRequest()) {
        trace().text("[vxaAdmin___FunctionSystemUpdateImpProcessFunc()] extAbort = true");
        if (!hasStartedCommand()) {
            setResult(VXA_ADMIN_JOB_RESULT_ABORTED);
            haltProcess();
            return;
        }
    }
    if (hasStartedCommand()) {
        if (const std::optional result = followCommand([this](PbString* line) { queueOutput(line); })) {
            commandEnded(*result);
        }
    } else if (singleShot_) {
        advance(State::upgrade, "systemctl start vornixad-update");
    } else {
        advance(State::update, "dnf check-update");
    }
}

void SystemUpdateImp::commandEnded(int64_t result) {
    if (state_ == State::update && (result == 0 || result == updatesAvailable)) {
        advance(State::upgrade, "dnf update --assumeyes");
        return;
    }
    if (result != 0) {
        trace().failure(stateTexts().executeFailed, result);
    }
    finish(result);
}

void SystemUpdateImp::advance(State next, const char* command) {
    const Ref text = pb::string(command);
    queueOutput(text);
    if (startCommand(Ref(vxaAdminExecuteOptionsCreate(text)))) {
        state_ = next;
    } else {
        trace().failure(stateTexts().tryCreateFailed);
        finish(VXA_ADMIN_JOB_RESULT_CANNOT_START);
    }
}

void SystemUpdateImp::finish(int64_t result) {
    trace().text("[vxaAdmin___FunctionSystemUpdateImpStateEnd()]");
    setResult(result);
    announceEnd();
    haltProcess();
}

}  // namespace
}  // namespace vxa_admin

struct VxaAdminFunctionSystemUpdate : pb::Object<VxaAdminFunctionSystemUpdate> {
    Ref<vxa_admin::SystemUpdateImp> imp;

    /// The update runs on, and must not wait for a reader.
    ~VxaAdminFunctionSystemUpdate() { imp->dropOutput(); }
};
PB_DEFINE_CLASS(VxaAdminFunctionSystemUpdate, vxaAdminFunctionSystemUpdate, VXA_ADMIN_FUNCTION_SYSTEM_UPDATE);
void vxaAdminFunctionSystemUpdateTraceCompleteAnchor(VxaAdminFunctionSystemUpdate* update, TrAnchor* anchor) {
    PB_ASSERT(update);
    update->imp->trace().complete(anchor);
}

bool vxaAdminFunctionSystemUpdateEnd(VxaAdminFunctionSystemUpdate* update) {
    PB_ASSERT(update);
    return pbSignalAsserted(update->imp->endSignal());
}

int64_t vxaAdminFunctionSystemUpdateEndResult(VxaAdminFunctionSystemUpdate* update) {
    PB_ASSERT(update);
    return update->imp->result();
}

void vxaAdminFunctionSystemUpdateEndAddSignalable(VxaAdminFunctionSystemUpdate* update, PbSignalable* signalable) {
    PB_ASSERT(update);
    pbSignalAddSignalable(update->imp->endSignal(), signalable);
}

void vxaAdminFunctionSystemUpdateEndDelSignalable(VxaAdminFunctionSystemUpdate* update, PbSignalable* signalable) {
    PB_ASSERT(update);
    pbSignalDelSignalable(update->imp->endSignal(), signalable);
}

PB_NEW(PbString) vxaAdminFunctionSystemUpdateOutput(VxaAdminFunctionSystemUpdate* update) {
    PB_ASSERT(update);
    return update->imp->takeOutput();
}

void vxaAdminFunctionSystemUpdateOutputAddAlertable(VxaAdminFunctionSystemUpdate* update, PbAlertable* alb) {
    PB_ASSERT(update);
    PB_ASSERT(alb);
    pbAlertAddAlertable(update->imp->outputAlert(), alb);
}

void vxaAdminFunctionSystemUpdateOutputDelAlertable(VxaAdminFunctionSystemUpdate* update, PbAlertable* alb) {
    PB_ASSERT(update);
    PB_ASSERT(alb);
    pbAlertDelAlertable(update->imp->outputAlert(), alb);
}

namespace {

Ref<VxaAdminFunctionSystemUpdate> startSystemUpdate(Ref<vxa_admin::SystemUpdateImp> imp) {
    imp->start();
    return pb::make<VxaAdminFunctionSystemUpdate>(imp);
}

}  // namespace

Ref<VxaAdminFunctionSystemUpdate> vxa_admin::createSystemUpdate(bool singleShot, TrAnchor* anchor, OutputBound* bound) {
    PB_ASSERT(bound);
    std::optional descriptors = DescriptorShare::tryTake(descriptorsOfACommand);
    if (!descriptors) {
        return nullptr;
    }
    return startSystemUpdate(pb::make<SystemUpdateImp>(singleShot, anchor, bound, std::move(descriptors)));
}

PB_NEW(VxaAdminFunctionSystemUpdate) vxaAdminFunctionSystemUpdateCreate(bool singleShot, bool /*vornixOnly*/,
                                                                        PbString* /*initiator*/, TrAnchor* anchor) {
    const Ref bound = pb::make<vxa_admin::OutputBound>(vxa_admin::unboundedOutput);
    return startSystemUpdate(pb::make<vxa_admin::SystemUpdateImp>(singleShot, anchor, bound, std::nullopt));
}

void vxaAdminFunctionSystemUpdateAbort(VxaAdminFunctionSystemUpdate* update) {
    PB_ASSERT(update);
    update->imp->abort();
}
