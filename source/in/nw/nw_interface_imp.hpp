#pragma once

#include <in/in_nw_interface.h>
#include <pb/cxx/process.hpp>
#include <tr/cxx/stream.hpp>

#include "nw/link.hpp"
#include "nw/link_claims.hpp"

namespace in {

/// Polls one interface, and changes it on request. The interface table may call it under its own monitor.
class NwInterfaceImp : public pb::Object<NwInterfaceImp> {
public:
    static constexpr char sortName[] = "IN___NW_INTERFACE_IMP";

    NwInterfaceImp(PbString* identifier, TrAnchor* anchor);

    /// Returns after the first poll.
    void start();
    void halt() { pbProcessHalt(process_); }
    /// The interface has disappeared: the next run publishes its last state.
    void requestEnd();

    const tr::Stream& trace() const { return trace_; }
    PbString* identifier() const { return identifier_; }
    Ref<InNwInterfaceState> state() const;
    void updateAddSignalable(PbSignalable* signalable);
    void updateDelSignalable(PbSignalable* signalable);

    bool trySetStatus(int64_t status);
    bool trySetAddress(InAddress* address, InNetwork* network);
    bool tryDelAddress(InAddress* address);
    std::optional<int64_t> index() const;
    /// Taken before the monitor, by the stacks that change the interface.
    LinkClaims& claims() { return claims_; }

private:
    void run();
    void pollSoon();
    bool ended() const { return inNwInterfaceStateEnd(state_); }
    bool tryModifyAddress(int64_t change, InAddress* address, int64_t prefixLength);

    const tr::Stream trace_;
    const Ref<PbString> identifier_;
    const Ref<PbMonitor> monitor_ = pbMonitorCreate();
    Ref<PbProcess> process_;
    Ref<PbTimer> pollTimer_;
    Link link_;

    bool endRequested_ = false;
    Ref<PbSignal> updated_ = pbSignalCreate();
    Ref<InNwInterfaceState> state_ = inNwInterfaceStateCreate();
    LinkClaims claims_;
};

}  // namespace in

struct InNwInterface : pb::Object<InNwInterface> {
    const Ref<in::NwInterfaceImp> imp;

    InNwInterface(PbString* identifier, TrAnchor* anchor) : imp(pb::make<in::NwInterfaceImp>(identifier, anchor)) {
        imp->start();
    }
    ~InNwInterface() { imp->halt(); }
};
