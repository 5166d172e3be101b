#include <in/in_qos_stack.h>

#include <cs/cxx/sort_backend.hpp>
#include <pb/cxx/process.hpp>
#include <tr/cxx/stream.hpp>

#include "base/components.hpp"

struct InQosStack : pb::Object<InQosStack> {
    tr::Stream trace;
    Ref<InQosOptions> options;
    Ref<PbSignal> changed = pbSignalCreate();
    Ref<PbMonitor> monitor = pbMonitorCreate();
};
PB_DEFINE_CLASS(InQosStack, inQosStack, IN_QOS_STACK);

namespace {

constinit cs::SortBackend<InQosStack, inQosStackCreate, inQosStackOptions, inQosStackSetOptions, inQosOptionsRestore,
                          inQosOptionsStore, inQosStackTraceCompleteAnchor>
    sortBackend;

}  // namespace

PB_DEFINE_COMPONENT(in___QosStackCs, sortBackend);

PB_NEW(InQosStack) inQosStackCreate(InQosOptions* options, TrAnchor* anchor) {
    PB_ASSERT(options);
    Ref stack = pb::make<InQosStack>(tr::Stream("IN_QOS_STACK", anchor), options);
    stack->trace.configuration(inQosOptionsStore(options, false));
    return stack;
}

void inQosStackTraceCompleteAnchor(InQosStack* stack, TrAnchor* anchor) {
    PB_ASSERT(stack);
    stack->trace.complete(anchor);
}

PB_NEW(InQosOptions) inQosStackOptions(InQosStack* stack) {
    PB_ASSERT(stack);
    const pb::MonitorGuard guard(stack->monitor);
    return stack->options;
}

void inQosStackSetOptions(InQosStack* stack, InQosOptions* options) {
    PB_ASSERT(stack);
    PB_ASSERT(options);
    const pb::MonitorGuard guard(stack->monitor);
    if (!inQosOptionsEquals(stack->options, options)) {
        stack->trace.configuration(inQosOptionsStore(options, false));
        pb::assertAndRenew(stack->changed);
    }
    stack->options = options;
}

void in___QosStackConfiguration(InQosStack* stack, InQosOptions** options) {
    PB_ASSERT(stack);
    if (options) {
        pb::assign(options, inQosStackOptions(stack));
    }
}

void in___QosStackConfigurationAddSignalable(InQosStack* stack, PbSignalable* signalable) {
    PB_ASSERT(stack);
    const pb::MonitorGuard guard(stack->monitor);
    pbSignalAddSignalable(stack->changed, signalable);
}

void in___QosStackConfigurationDelSignalable(InQosStack* stack, PbSignalable* signalable) {
    PB_ASSERT(stack);
    const pb::MonitorGuard guard(stack->monitor);
    pbSignalDelSignalable(stack->changed, signalable);
}
