#include "nw/nw_interface_imp.hpp"

#include <in/in_nw_rtnetlink.h>
#include <unix/unix.h>
#include <pb/cxx/string.hpp>
#include <pb/cxx/vector.hpp>

#include <algorithm>

#include "nw/arp.hpp"

namespace in {
namespace {

constexpr int64_t pollIntervalMs = 5000;

int64_t bitLength(InAddress* address) {
    return inAddressLength(address) * 8;
}

void copyLayer3(InNwInterfaceState* from, Ref<InNwInterfaceState>& to) {
    const Ref addresses = inNwInterfaceStateLayer3UnicastAddressesVector(from);
    for (InAddress* address : pb::elements<InAddress>(addresses)) {
        inNwInterfaceStateLayer3SetUnicastAddress(to.slot(), address);
    }
    const Ref networks = inNwInterfaceStateLayer3NetworksVector(from);
    for (InNetwork* network : pb::elements<InNetwork>(networks)) {
        inNwInterfaceStateLayer3SetNetwork(to.slot(), network);
    }
}

/// Addresses that could not be listed, as when the process is out of descriptors, are no sign that they have gone:
/// the previous state's stay.
Ref<InNwInterfaceState> readState(const Link& link, PbString* displayName, InNwInterfaceState* previous) {
    Ref state = inNwInterfaceStateCreate();
    inNwInterfaceStateSetDisplayName(state.slot(), displayName);
    if (const std::optional up = link.isUp()) {
        inNwInterfaceStateSetStatus(state.slot(), *up ? IN_NW_INTERFACE_STATUS_UP : IN_NW_INTERFACE_STATUS_DOWN);
    }
    if (const Ref address = pb::convert(link.ethernetAddress(), inNwAddressCreateMac)) {
        inNwInterfaceStateLayer2SetAddress(state.slot(), address);
    }
    if (const std::optional mtu = link.mtu()) {
        inNwInterfaceStateLayer2SetMtu(state.slot(), *mtu);
    }
    if (const std::optional speed = link.bitsPerSecond()) {
        inNwInterfaceStateLayer2SetSpeedReceive(state.slot(), *speed);
        inNwInterfaceStateLayer2SetSpeedTransmit(state.slot(), *speed);
    }
    const std::optional addresses = link.addresses();
    if (!addresses) {
        copyLayer3(previous, state);
        return state;
    }
    for (const auto& [address, prefixLength] : *addresses) {
        if (!inAddressIsUnicast(address)) {
            continue;
        }
        inNwInterfaceStateLayer3SetUnicastAddress(state.slot(), address);
        if (prefixLength && *prefixLength < bitLength(address)) {
            inNwInterfaceStateLayer3SetNetwork(state.slot(), Ref(inNetworkCreate(address, *prefixLength)));
        }
    }
    return state;
}

/// The kernel's refusal of the change is no failure of the exchange, and is not traced.
void traceTalkFailure(const tr::Stream& trace, int64_t failedStep, int error) {
    switch (failedStep) {
    case IN___NW_RTNETLINK_STEP_SOCKET:
        return trace.text("[in___NwInterfaceImpRtnetlinkTalk()] socket(): %~s", unixErrorToString(error));
    case IN___NW_RTNETLINK_STEP_BIND:
        return trace.text("[in___NwInterfaceImpRtnetlinkTalk()] bind(): %~s", unixErrorToString(error));
    case IN___NW_RTNETLINK_STEP_GETSOCKNAME:
    case IN___NW_RTNETLINK_STEP_ADDRESS_LENGTH:
    case IN___NW_RTNETLINK_STEP_ADDRESS_FAMILY:
        return trace.text("[in___NwInterfaceImpRtnetlinkTalk()] getsockname(): %~s", unixErrorToString(error));
    case IN___NW_RTNETLINK_STEP_SENDMSG:
        return trace.text("[in___NwInterfaceImpRtnetlinkTalk()] sendmsg(): %~s", unixErrorToString(error));
    case IN___NW_RTNETLINK_STEP_RECVMSG:
        return trace.text("[in___NwInterfaceImpRtnetlinkTalk()] recvmsg(): %~s", unixErrorToString(error));
    case IN___NW_RTNETLINK_STEP_TRUNCATED:
        return trace.text("[in___NwInterfaceImpRtnetlinkTalk()] MSG_TRUNC");
    default:
        return;
    }
}

}  // namespace

NwInterfaceImp::NwInterfaceImp(PbString* identifier, TrAnchor* anchor)
    : trace_("IN_NW_INTERFACE", anchor), identifier_(identifier), link_(pb::utf8(identifier)) {
    trace_.property("inNwIdentifier", "%s", identifier);
    if (!link_.open()) {
        trace_.failure("[in___NwInterfaceImpCreate()] socket(): -1 (%~s)", unixErrorErrnoToString());
    }
}

void NwInterfaceImp::start() {
    process_ = pb::process<&NwInterfaceImp::run>(this, "in___NwInterfaceImpProcessFunc");
    pollTimer_ = pbTimerCreateWithProcess(process_);
    run();
}

void NwInterfaceImp::requestEnd() {
    const pb::MonitorGuard guard(monitor_);
    if (!std::exchange(endRequested_, true)) {
        trace_.text("[in___NwInterfaceImpSetEnd()]");
        pbProcessSchedule(process_);
    }
}

Ref<InNwInterfaceState> NwInterfaceImp::state() const {
    const pb::MonitorGuard guard(monitor_);
    return state_;
}

void NwInterfaceImp::updateAddSignalable(PbSignalable* signalable) {
    const pb::MonitorGuard guard(monitor_);
    pbSignalAddSignalable(updated_, signalable);
}

void NwInterfaceImp::updateDelSignalable(PbSignalable* signalable) {
    const pb::MonitorGuard guard(monitor_);
    pbSignalDelSignalable(updated_, signalable);
}

bool NwInterfaceImp::trySetStatus(int64_t status) {
    const pb::MonitorGuard guard(monitor_);
    trace_.text("[in___NwInterfaceImpTrySetStatus()] %~o", inNwInterfaceStatusToString(status));
    return !ended() && link_.setUp(status == IN_NW_INTERFACE_STATUS_UP);
}

bool NwInterfaceImp::trySetAddress(InAddress* address, InNetwork* network) {
    const pb::MonitorGuard guard(monitor_);
    trace_.text("[in___NwInterfaceImpTrySetLayer3UnicastAddress()] inAddress: %o", address);
    trace_.text("[in___NwInterfaceImpTrySetLayer3UnicastAddress()] optionalInNetwork: %o", network);
    const bool hasPrefix = network && inNetworkHasPrefixLength(network);
    const int64_t prefixLength = hasPrefix ? inNetworkPrefixLength(network) : bitLength(address);
    if (ended() || !tryModifyAddress(IN___NW_RTNETLINK_REPLACE, address, prefixLength)) {
        return false;
    }
    sendGratuitousArp(link_.name(), link_.ethernetAddress(), address, trace_);
    return true;
}

bool NwInterfaceImp::tryDelAddress(InAddress* address) {
    const pb::MonitorGuard guard(monitor_);
    trace_.text("[in___NwInterfaceImpTryDelLayer3UnicastAddress()] inAddress: %o", address);
    // The polled state may not show an address that was added a moment ago, and does not know its prefix length.
    std::optional listed = ended() ? std::nullopt : link_.addresses();
    if (!listed) {
        return false;
    }
    std::erase_if(*listed, [&](const LinkAddress& entry) { return !inAddressEquals(entry.address, address); });
    if (listed->empty()) {
        trace_.text(
            "[in___NwInterfaceImpTryDelLayer3UnicastAddress()] inNwInterfaceStateLayer3HasUnicastAddress(): false");
    }
    return std::ranges::all_of(*listed, [&](const LinkAddress& entry) {
        return tryModifyAddress(IN___NW_RTNETLINK_DELETE, address, entry.prefixLength.value_or(bitLength(address)));
    });
}

std::optional<int64_t> NwInterfaceImp::index() const {
    const pb::MonitorGuard guard(monitor_);
    return ended() ? std::nullopt : link_.index();
}

void NwInterfaceImp::run() {
    const pb::MonitorGuard guard(monitor_);
    PB_ASSERT_AS(!ended(), "!inNwInterfaceStateEnd( imp->extState )");
    if (endRequested_) {
        inNwInterfaceStateSetEnd(state_.slot(), true);
        pb::assertAndRenew(updated_);
        return halt();
    }
    if (pbTimerScheduled(pollTimer_)) {
        return;
    }

    // A shortage of descriptors at creation must not cost the interface for as long as it exists.
    if (!link_.isOpen() && link_.open()) {
        trace_.text("[in___NwInterfaceImpProcessFunc()] socket(): opened");
        trace_.recovered();
    }
    const Ref polled = readState(link_, identifier_, state_);
    if (!inNwInterfaceStateEquals(polled, state_)) {
        state_ = polled;
        trace_.property("inNwInterfaceState", inNwInterfaceStateStore(state_));
        pb::assertAndRenew(updated_);
    }
    pbTimerSchedule(pollTimer_, pollIntervalMs);
}

void NwInterfaceImp::pollSoon() {
    pbTimerUnschedule(pollTimer_);
    pbProcessSchedule(process_);
}

bool NwInterfaceImp::tryModifyAddress(int64_t change, InAddress* address, int64_t prefixLength) {
    if (!link_.isOpen()) {
        trace_.text("[in___NwInterfaceImpRtnetlinkTryModifyAddress()] fixSockfd: null");
        return false;
    }
    if (!link_.nameFits()) {
        trace_.text("[in___NwInterfaceImpRtnetlinkTryModifyAddress()] fixIfname: invalid");
        return false;
    }
    const std::optional index = link_.index();
    if (!index) {
        trace_.text("[in___NwInterfaceImpRtnetlinkTryModifyAddress()] ioctl(): %~s", unixErrorErrnoToString());
        return false;
    }

    int64_t failedStep = IN___NW_RTNETLINK_STEP_ANSWER;
    const int error = in___NwRtnetlinkModifyAddress(change, *index, address, prefixLength, &failedStep, nullptr);
    if (error == 0) {
        pollSoon();
    } else {
        traceTalkFailure(trace_, failedStep, error);
    }
    return error == 0;
}

}  // namespace in
