/// How servers and clients follow the stacks and the filter that their options name.
#pragma once

#include <tr/cxx/stream.hpp>

#include "base/connection_options.hpp"

namespace ipc {

/// What a connection is made over. Each is null while it is not resolved.
struct Stacks {
    Ref<InStack> in;
    Ref<InsStack> ins;
    Ref<InQosStack> qos;
    Ref<InFilter> filter;
    /// A filter is named, and not resolved. No connection may be made then: it would be an unfiltered one.
    bool filterMissing = false;

    bool operator==(const Stacks&) const = default;
};

/// Its owner's process is the only user.
class StackObservers {
public:
    StackObservers();

    void configure(const ConnectionOptions& options);

    /// What is resolved now; the signalable fires when that changes. What is new gets an anchor below the trace.
    const Stacks& resolve(PbSignalable* signalable, const tr::Stream& trace);

private:
    Ref<CsObjectObserver> in_;
    Ref<CsObjectObserver> ins_;
    Ref<CsObjectObserver> qos_;
    Ref<CsObjectObserver> filter_;
    bool filterNamed_ = false;
    Stacks stacks_;
};

}  // namespace ipc
