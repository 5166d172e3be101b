#include <in/in_nw_stack.h>

#include <cs/cxx/sort_backend.hpp>

#include "base/components.hpp"
#include "nw/nw_stack_imp.hpp"

struct InNwStack : pb::Object<InNwStack> {
    const Ref<in::NwStackImp> imp;

    InNwStack(InNwOptions* options, TrAnchor* anchor) : imp(pb::make<in::NwStackImp>(options, anchor)) { imp->start(); }
    ~InNwStack() { imp->halt(); }
};
PB_DEFINE_CLASS(InNwStack, inNwStack, IN_NW_STACK);

namespace {

constinit cs::SortBackend<InNwStack, inNwStackCreate, inNwStackOptions, inNwStackSetOptions, inNwOptionsRestore,
                          inNwOptionsStore, inNwStackTraceCompleteAnchor>
    backend;

in::NwStackImp& imp(InNwStack* stack) {
    PB_ASSERT(stack);
    return *stack->imp;
}

}  // namespace

PB_DEFINE_COMPONENT(in___NwStackCs, backend);

PB_NEW(InNwStack) inNwStackCreate(InNwOptions* options, TrAnchor* anchor) {
    PB_ASSERT(options);
    return pb::make<InNwStack>(options, anchor);
}

void inNwStackTraceCompleteAnchor(InNwStack* stack, TrAnchor* anchor) {
    imp(stack).trace().complete(anchor);
}

PB_NEW(InNwOptions) inNwStackOptions(InNwStack* stack) {
    return imp(stack).options();
}

void inNwStackSetOptions(InNwStack* stack, InNwOptions* options) {
    PB_ASSERT(options);
    imp(stack).setOptions(options);
}

PB_NEW(InNwStackState) inNwStackState(InNwStack* stack) {
    return imp(stack).state();
}

void inNwStackUpdateAddSignalable(InNwStack* stack, PbSignalable* signalable) {
    imp(stack).updateAddSignalable(signalable);
}

void inNwStackUpdateDelSignalable(InNwStack* stack, PbSignalable* signalable) {
    imp(stack).updateDelSignalable(signalable);
}
