#include "base/stack_observers.hpp"

#include <in/in_filter.h>
#include <in/in_qos_stack.h>
#include <in/in_stack.h>
#include <ins/ins_stack.h>

namespace ipc {

StackObservers::StackObservers()
    : in_(csObjectObserverCreateWithRequiredSort(inStackSort())),
      ins_(csObjectObserverCreateWithRequiredSort(insStackSort())),
      qos_(csObjectObserverCreateWithRequiredSort(inQosStackSort())),
      filter_(csObjectObserverCreateWithRequiredSort(inFilterSort())) {}

void StackObservers::configure(const ConnectionOptions& options) {
    csObjectObserverConfigure(in_, options.inStackName, options.inStack.obj());
    csObjectObserverConfigure(ins_, options.insStackName, options.insStack.obj());
    csObjectObserverConfigure(qos_, options.inQosStackName, options.inQosStack.obj());
    csObjectObserverConfigure(filter_, options.inFilterName, options.inFilter.obj());
    filterNamed_ = options.inFilterName || options.inFilter;
}

const Stacks& StackObservers::resolve(PbSignalable* signalable, const tr::Stream& trace) {
    const auto follow = [&]<class T>(CsObjectObserver* observer, Ref<T>& held, void (*complete)(T*, TrAnchor*),
                                     const char* annotation) {
        csObjectObserverUpdateAddSignalable(observer, signalable);
        const Ref previous = std::exchange(held, pb::as<T>(csObjectObserverObject(observer)));
        if (held && held != previous) {
            complete(held, trace.anchor(annotation));
        }
    };
    follow(in_, stacks_.in, inStackTraceCompleteAnchor, "ipcInStack");
    follow(ins_, stacks_.ins, insStackTraceCompleteAnchor, "ipcInsStack");
    follow(qos_, stacks_.qos, inQosStackTraceCompleteAnchor, "ipcInQosStack");
    follow(filter_, stacks_.filter, inFilterTraceCompleteAnchor, "ipcInFilter");
    stacks_.filterMissing = !stacks_.filter && filterNamed_;
    return stacks_;
}

}  // namespace ipc
