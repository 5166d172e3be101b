#include <in/in_map_static_stack.h>

#include <cs/cxx/sort_backend.hpp>
#include <pb/cxx/monitor.hpp>
#include <tr/cxx/stream.hpp>

#include "base/components.hpp"

struct InMapStaticStack : pb::Object<InMapStaticStack> {
    const tr::Stream trace;
    const Ref<PbMonitor> monitor = pbMonitorCreate();
    Ref<InMapStaticOptions> options;
};
PB_DEFINE_CLASS(InMapStaticStack, inMapStaticStack, IN_MAP_STATIC_STACK);

namespace {

constinit cs::SortBackend<InMapStaticStack, inMapStaticStackCreate, inMapStaticStackOptions, inMapStaticStackSetOptions,
                          inMapStaticOptionsRestore, inMapStaticOptionsStore, inMapStaticStackTraceCompleteAnchor>
    sortBackend;

}  // namespace

PB_DEFINE_COMPONENT(in___MapStaticStackCs, sortBackend);

PB_NEW(InMapStaticStack) inMapStaticStackCreate(InMapStaticOptions* options, TrAnchor* anchor) {
    Ref stack = pb::make<InMapStaticStack>(tr::Stream("IN_MAP_STATIC_STACK", anchor));
    inMapStaticStackSetOptions(stack, options);
    return stack;
}

void inMapStaticStackTraceCompleteAnchor(InMapStaticStack* stack, TrAnchor* anchor) {
    PB_ASSERT(stack);
    stack->trace.complete(anchor);
}

PB_NEW(InMapStaticOptions) inMapStaticStackOptions(InMapStaticStack* stack) {
    PB_ASSERT(stack);
    const pb::MonitorGuard guard(stack->monitor);
    return stack->options;
}

void inMapStaticStackSetOptions(InMapStaticStack* stack, InMapStaticOptions* options) {
    PB_ASSERT(stack);
    PB_ASSERT_AS(options, "opt");
    const pb::MonitorGuard guard(stack->monitor);
    stack->trace.configuration(inMapStaticOptionsStore(options));
    stack->options = options;
}
