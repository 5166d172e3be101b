#include <vxa_admin/vxa_admin_temporary_in_address.h>

#include <in/in_nw_rtnetlink.h>
#include <pb/pb_sleep.h>
#include <pb/cxx/process.hpp>
#include <pb/cxx/string.hpp>
#include <tr/cxx/stream.hpp>

#include <net/if.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vxa_admin {
namespace {

constexpr char name[] = "VXA_ADMIN_TEMPORARY_IN_ADDRESS";

constexpr int64_t minRetryIntervalMs = 100;
constexpr int64_t maxRetryIntervalMs = 10'000;

/// A change that failed for one of these may hold when tried again: the process or the system had no descriptor or
/// memory to spare. Any other failure, such as the kernel's refusal or a link that is gone, is final.
bool isShortage(int error) {
    return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM;
}

/// What the trace says of a failed change, by the function that makes it.
struct ChangeTexts {
    pb::Format<Ref<PbString>> unknownInterface;
    pb::Format<int64_t> talkFailed;
};

constexpr ChangeTexts addTexts = {
    "[vxaAdmin___TemporaryInAddressImpAddAddress()] if_nametoindex failed for: %s",
    "[vxaAdmin___TemporaryInAddressImpAddAddress()] vxaAdmin___TemporaryInAddressTalk failed: %i",
};
constexpr ChangeTexts deleteTexts = {
    "[vxaAdmin___TemporaryInAddressImpDelAddress()] if_nametoindex failed for: %s",
    "[vxaAdmin___TemporaryInAddressImpDelAddress()] vxaAdmin___TemporaryInAddressTalk failed: %i",
};

/// The lines of the steps that open the socket. Those that check the bound address show what came back.
struct OpenFailure {
    int64_t step;
    pb::Format<int64_t> text;
    bool showsWrongValue;
};

constexpr OpenFailure openFailures[] = {
    {IN___NW_RTNETLINK_STEP_SOCKET, "[vxaAdmin___TemporaryInAddressImpOpenNetlink()] creating socket failed: %i",
     false},
    {IN___NW_RTNETLINK_STEP_BIND, "[vxaAdmin___TemporaryInAddressImpOpenNetlink()] binding socket failed: %i", false},
    {IN___NW_RTNETLINK_STEP_GETSOCKNAME, "[vxaAdmin___TemporaryInAddressImpOpenNetlink()] getsockname failed: %i",
     false},
    {IN___NW_RTNETLINK_STEP_ADDRESS_LENGTH, "[vxaAdmin___TemporaryInAddressImpOpenNetlink()] wrong address length: %i",
     true},
    {IN___NW_RTNETLINK_STEP_ADDRESS_FAMILY, "[vxaAdmin___TemporaryInAddressImpOpenNetlink()] wrong address family: %i",
     true},
};

/// The last two are final.
enum class State { starting, up, failed, halted };

/// The thread holds it until the address is deleted, so it outlives the handle.
class TemporaryInAddressImp : public pb::Object<TemporaryInAddressImp> {
public:
    static constexpr char sortName[] = "VXA_ADMIN___TEMPORARY_IN_ADDRESS_IMP";

    TemporaryInAddressImp(VxaAdminTemporaryInAddressOptions* options, TrAnchor* anchor)
        : options_(options), trace_(name, anchor) {
        trace_.configuration(vxaAdminTemporaryInAddressOptionsStore(options));
        csStatusReporterSetUp(reporter_, false);
    }

    void start() {
        if (!pb::trySpawn<&TemporaryInAddressImp::hold>(this, pb::string(name), PB_THREAD_PRIORITY_LOW)) {
            trace_.failure("[vxaAdmin___TemporaryInAddressImpCreate()] pbThreadTrySpawn failed");
            enter(State::failed);
        }
    }

    void halt() {
        enter(State::halted);
        pbSignalAssert(halted_);
    }

    VxaAdminTemporaryInAddressOptions* options() const { return options_; }
    const tr::Stream& trace() const { return trace_; }
    CsStatusReporter* reporter() const { return reporter_; }
    State state() const { return state_; }

    Ref<PbSignal> updateSignal() const {
        const pb::MonitorGuard guard(monitor_);
        return updateSignal_;
    }

private:
    void hold();
    void deleteUntilDone() const;
    /// 0, or the reason why the change failed.
    int modify(int64_t change) const;
    /// The failures of opening the socket, which have lines of their own; false for any other.
    bool reportOpenFailure(int error, int64_t failedStep, int64_t wrongValue) const;
    void reportTalkFailure(const ChangeTexts& texts, int error, int64_t failedStep) const;
    void enter(State state);

    const Ref<VxaAdminTemporaryInAddressOptions> options_;
    const Ref<InAddress> address_ = vxaAdminTemporaryInAddressOptionsAddress(options_);
    const tr::Stream trace_;
    const Ref<CsStatusReporter> reporter_ = csStatusReporterCreate(trace_.anchor());
    const Ref<PbSignal> halted_ = pbSignalCreate();

    const Ref<PbMonitor> monitor_ = pbMonitorCreate();
    std::atomic<State> state_ = State::starting;
    Ref<PbSignal> updateSignal_ = pbSignalCreate();
};

void TemporaryInAddressImp::hold() {
    if (modify(IN___NW_RTNETLINK_ADD) != 0) {
        enter(State::failed);
        return;
    }
    trace_.text("[vxaAdmin___TemporaryInAddressImpThread()] temporary address %o created", address_);
    enter(State::up);
    pbSignalWait(halted_);
    deleteUntilDone();
}

/// Deleting takes descriptors, so a passing shortage must not leave on the link the address that was taken back.
void TemporaryInAddressImp::deleteUntilDone() const {
    for (int64_t intervalMs = minRetryIntervalMs; isShortage(modify(IN___NW_RTNETLINK_DELETE));
         intervalMs = std::min(2 * intervalMs, maxRetryIntervalMs)) {
        pbSleepTimed(nullptr, intervalMs);
    }
}

int TemporaryInAddressImp::modify(int64_t change) const {
    const ChangeTexts& texts = change == IN___NW_RTNETLINK_ADD ? addTexts : deleteTexts;
    const Ref interface = vxaAdminTemporaryInAddressOptionsInterface(options_);
    const std::optional interfaceText = pb::systemText(interface);
    const int64_t index = interfaceText ? if_nametoindex(interfaceText->c_str()) : 0;
    if (index == 0) {
        // The lookup takes a socket too, and glibc does not pass on why it could not open one: only a missing
        // interface is told apart.
        const int error = interfaceText && errno != ENODEV ? EMFILE : ENODEV;
        trace_.failure(texts.unknownInterface, interface);
        return error;
    }
    // The address is IPv4 or IPv6 by construction, so no request can have a family that the kernel does not know.
    const int64_t bits = vxaAdminTemporaryInAddressOptionsMatchingBits(options_);
    int64_t failedStep = IN___NW_RTNETLINK_STEP_ANSWER;
    int64_t wrongValue = 0;
    const int error = vxaAdmin___TemporaryInAddressMatchingBitsOk(address_, bits)
                          ? in___NwRtnetlinkModifyAddress(change, index, address_, bits, &failedStep, &wrongValue)
                          : EINVAL;
    if (error != 0 && !reportOpenFailure(error, failedStep, wrongValue)) {
        reportTalkFailure(texts, error, failedStep);
    }
    return error;
}

bool TemporaryInAddressImp::reportOpenFailure(int error, int64_t failedStep, int64_t wrongValue) const {
    const OpenFailure* failure = std::ranges::find(openFailures, failedStep, &OpenFailure::step);
    if (failure == std::end(openFailures)) {
        return false;
    }
    trace_.failure(failure->text, failure->showsWrongValue ? wrongValue : int64_t{error});
    return true;
}

void TemporaryInAddressImp::reportTalkFailure(const ChangeTexts& texts, int error, int64_t failedStep) const {
    const bool refused = failedStep == IN___NW_RTNETLINK_STEP_ANSWER;
    if (refused) {
        std::fprintf(stderr, "RTNETLINK answers: %s\n", strerrordesc_np(error));
    }
    // A refusal is shown as the kernel sent it, which is negated.
    trace_.failure(texts.talkFailed, int64_t{refused ? -error : error});
}

void TemporaryInAddressImp::enter(State state) {
    const pb::MonitorGuard guard(monitor_);
    if (state_ < State::failed) {
        csStatusReporterSetUp(reporter_, state == State::up);
        state_ = state;
        pb::assertAndRenew(updateSignal_);
    }
}

}  // namespace
}  // namespace vxa_admin

using vxa_admin::State;

struct VxaAdminTemporaryInAddress : pb::Object<VxaAdminTemporaryInAddress> {
    Ref<vxa_admin::TemporaryInAddressImp> imp;

    ~VxaAdminTemporaryInAddress() { imp->halt(); }
};
PB_DEFINE_CLASS(VxaAdminTemporaryInAddress, vxaAdminTemporaryInAddress, VXA_ADMIN_TEMPORARY_IN_ADDRESS);

PB_NEW(VxaAdminTemporaryInAddress) vxaAdminTemporaryInAddressCreate(VxaAdminTemporaryInAddressOptions* opt,
                                                                    TrAnchor* anchor) {
    PB_ASSERT(opt);
    const Ref imp = pb::make<vxa_admin::TemporaryInAddressImp>(opt, anchor);
    imp->start();
    return pb::make<VxaAdminTemporaryInAddress>(imp);
}

void vxaAdminTemporaryInAddressTraceCompleteAnchor(VxaAdminTemporaryInAddress* tina, TrAnchor* anchor) {
    PB_ASSERT(tina);
    tina->imp->trace().complete(anchor);
}

PB_NEW(VxaAdminTemporaryInAddressOptions) vxaAdminTemporaryInAddressOptions(VxaAdminTemporaryInAddress* tina) {
    PB_ASSERT(tina);
    return tina->imp->options();
}

PB_NEW(CsStatus) vxaAdminTemporaryInAddressCsStatus(VxaAdminTemporaryInAddress* tina) {
    PB_ASSERT(tina);
    return csStatusReporterStatus(tina->imp->reporter());
}

bool vxaAdminTemporaryInAddressUp(VxaAdminTemporaryInAddress* tina) {
    PB_ASSERT(tina);
    return tina->imp->state() == State::up;
}

bool vxaAdminTemporaryInAddressError(VxaAdminTemporaryInAddress* tina) {
    PB_ASSERT(tina);
    return tina->imp->state() == State::failed;
}

bool vxaAdminTemporaryInAddressEnd(VxaAdminTemporaryInAddress* tina) {
    PB_ASSERT(tina);
    return tina->imp->state() >= State::failed;
}

void vxaAdminTemporaryInAddressUpdateAddSignalable(VxaAdminTemporaryInAddress* tina, PbSignalable* sigb) {
    PB_ASSERT(tina);
    PB_ASSERT(sigb);
    pbSignalAddSignalable(tina->imp->updateSignal(), sigb);
}

void vxaAdminTemporaryInAddressUpdateDelSignalable(VxaAdminTemporaryInAddress* tina, PbSignalable* sigb) {
    PB_ASSERT(tina);
    PB_ASSERT(sigb);
    pbSignalDelSignalable(tina->imp->updateSignal(), sigb);
}
