#pragma once

#include <in/in_map_static_map_result.h>
#include <in/in_map_static_stack.h>
#include <in/in_stack.h>
#include <pb/cxx/process.hpp>
#include <tr/cxx/stream.hpp>

#include <type_traits>

#include "base/peer.hpp"

namespace in {

/// The backend of a peer that passes its traffic on to an inner peer, and adds the outcome of a mapping job for the
/// inner peer's local address. `Kind` supplies the types, operations and names of one kind of peer and its job.
template <class Kind>
class StaticWrapper : public Backend<StaticWrapper<Kind>> {
public:
    using Inner = typename Kind::Peer;
    using Address = typename Kind::Address;

    static constexpr const char* sortName = Kind::sortName;

    static Ref<StaticWrapper> create(InMapStaticStack* stack, Inner* inner, TrAnchor* anchor) {
        Ref wrapper = pb::make<StaticWrapper>(stack, inner, anchor);
        wrapper->start();
        return wrapper;
    }

    StaticWrapper(InMapStaticStack* stack, Inner* inner, TrAnchor* anchor)
        : trace_(Kind::streamName, anchor), inner_(inner) {
        inMapStaticStackTraceCompleteAnchor(stack, trace_.anchor(TR_ANCHOR_USES));
        Ref<InStack> networkStack;
        Ref<Address> localAddress;
        Kind::locate(inner_, networkStack.slot(), localAddress.slot());
        trace_.property(Kind::localProperty, "%o", localAddress);
        job_ = Kind::createJob(stack, networkStack, localAddress, trace_.anchor());
    }

    void halt() {
        trace_.text(Kind::haltText);
        pbProcessHalt(process_);
    }

    void traceCompleteAnchor(TrAnchor* anchor) const { trace_.complete(anchor); }

    PB_NEW(Address) mappedLocalAddress() const {
        const pb::MonitorGuard guard(monitor_);
        return mappedAddress_;
    }

    /// A peer function that is the inner peer's operation.
    template <auto operation, class Result, class... Args>
    static Result forward(PbObj* backend, Args... args) {
        return operation(pb::as<StaticWrapper>(backend)->inner_, args...);
    }

    /// The same until the wrapper has ended or failed, and from then on nothing, with 0 for a result: bytes,
    /// connections and datagrams still wait at the inner peer, whose readiness would wake the user again and again.
    /// An operation that met the inner peer's end tells it before it returns, as the inner peer's own does: the inner
    /// peer then takes no more alertables, and a user that waits on an alert for the end would wait on.
    template <auto operation, class Result, class... Args>
    static Result forwardUntilEnd(PbObj* backend, Args... args) {
        StaticWrapper* wrapper = pb::as<StaticWrapper>(backend);
        if (pbSignalAsserted(wrapper->endSignal_)) {
            return Result();
        }
        if constexpr (std::is_void_v<Result>) {
            operation(wrapper->inner_, args...);
            wrapper->takeInnerEnd();
        } else {
            const Result result = operation(wrapper->inner_, args...);
            wrapper->takeInnerEnd();
            return result;
        }
    }

    /// The three peer functions of one of the signals below.
    template <auto signal>
    struct SignalFuncs {
        /// Under the monitor, so that nobody sees the end of a failure without its error.
        static bool asserted(PbObj* backend) {
            const StaticWrapper* wrapper = pb::as<StaticWrapper>(backend);
            const pb::MonitorGuard guard(wrapper->monitor_);
            return pbSignalAsserted(wrapper->*signal);
        }
        static void add(PbObj* backend, PbSignalable* signalable) {
            pbSignalAddSignalable(pb::as<StaticWrapper>(backend)->*signal, signalable);
        }
        static void del(PbObj* backend, PbSignalable* signalable) {
            pbSignalDelSignalable(pb::as<StaticWrapper>(backend)->*signal, signalable);
        }
    };

private:
    void start() {
        process_ = pb::process<&StaticWrapper::run>(this, Kind::processName);
        signalable_ = pbSignalableCreateWithProcess(process_);

        const pb::MonitorGuard guard(monitor_);
        Kind::innerEndAddSignalable(inner_, signalable_);
        Kind::jobEndAddSignalable(job_, signalable_);
    }

    void run() {
        const pb::MonitorGuard guard(monitor_);
        if (pbSignalAsserted(endSignal_)) {
            return;
        }
        // The end is read first, or a failure between the two readings would pass for an orderly end.
        const bool innerEnded = innerEndedOrderly();
        if (Kind::innerError(inner_)) {
            fail(Kind::innerErrorText);
        } else if (innerEnded) {
            endOrderly();
        } else if (job_ && Kind::jobEnd(job_)) {
            takeOutcome(std::exchange(job_, nullptr));
        }
    }

    void takeInnerEnd() {
        if (innerEndedOrderly() || Kind::innerError(inner_)) {
            run();
        }
    }

    /// Only a TCP channel ends without an error; the end of the other peers is their error.
    static constexpr bool hasOrderlyEnd = requires { Kind::innerEnd; };

    bool innerEndedOrderly() const {
        if constexpr (hasOrderlyEnd) {
            return Kind::innerEnd(inner_);
        } else {
            return false;
        }
    }

    void endOrderly() {
        if constexpr (hasOrderlyEnd) {
            trace_.text(Kind::innerEndText);
            end();
        }
    }

    /// The remote of a connection that the wrapper gives up would otherwise wait on it: its sending side is shut.
    void end() {
        if constexpr (requires { Kind::innerTerminate; }) {
            Kind::innerTerminate(inner_);
        }
        pbSignalAssert(endSignal_);
    }

    void takeOutcome(typename Kind::Job* job) {
        trace_.property("inMapStaticMapResult", "%~s", inMapStaticMapResultToString(Kind::jobResult(job)));
        mappedAddress_ = Kind::jobMappedAddress(job);
        if (mappedAddress_) {
            trace_.property(Kind::mappedProperty, "%o", mappedAddress_);
            pbSignalAssert(mappedSignal_);
        } else {
            fail(Kind::unmappedText);
        }
    }

    void fail(const char* text) {
        trace_.failure(text);
        end();
        pbSignalAssert(errorSignal_);
    }

    const tr::Stream trace_;
    const Ref<Inner> inner_;
    Ref<PbProcess> process_;
    Ref<PbSignalable> signalable_;

    const Ref<PbMonitor> monitor_ = pbMonitorCreate();
    const Ref<PbSignal> endSignal_ = pbSignalCreate();
    const Ref<PbSignal> errorSignal_ = pbSignalCreate();
    const Ref<PbSignal> mappedSignal_ = pbSignalCreate();
    Ref<typename Kind::Job> job_;
    Ref<Address> mappedAddress_;

public:
    using End = SignalFuncs<&StaticWrapper::endSignal_>;
    using Error = SignalFuncs<&StaticWrapper::errorSignal_>;
    using Mapped = SignalFuncs<&StaticWrapper::mappedSignal_>;
};

}  // namespace in
