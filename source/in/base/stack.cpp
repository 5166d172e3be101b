/*
 * Implements the public functions of a stack as a thin layer over StackImp, which holds the state
 * and the monitor that guards it. Each function reaches it through impOf, which aborts on a null
 * stack. Readers take a copy of the configuration and pick from it, while setters hand their
 * arguments on and leave the work to the process of the StackImp. Creation starts that process,
 * and the end of the InStack halts it.
 */
#include <in/in_stack.h>

#include <cs/cxx/sort_backend.hpp>

#include "base/components.hpp"
#include "base/stack_imp.hpp"

using in::impOf;

// A shell around the separately counted StackImp. Its destructor needs a started StackImp, as halt
// works on the process that start creates.
struct InStack : pb::Object<InStack> {
    Ref<in::StackImp> imp;

    ~InStack() { imp->halt(); }
};
PB_DEFINE_CLASS(InStack, inStack, IN_STACK);

namespace {

// Set up at compile time, so it is ready before any dynamic initialization runs.
constinit cs::SortBackend<InStack, inStackCreate, inStackOptions, inStackSetOptions, inOptionsRestore, inOptionsStore,
                          inStackTraceCompleteAnchor, inStackCsStatus>
    backend;

}  // namespace

PB_DEFINE_COMPONENT(in___StackCs, backend);

// The reference is borrowed: it is good only while the caller keeps the stack alive.
in::StackImp& in::impOf(InStack* stack) {
    PB_ASSERT(stack);
    return *stack->imp;
}

PB_NEW(InStack) inStackCreate(InOptions* options, TrAnchor* anchor) {
    PB_ASSERT(options);
    const Ref imp = pb::make<in::StackImp>(options, anchor);
    // Start runs the first evaluation itself, so the new stack already has its address, interfaces
    // and state when the caller gets it.
    imp->start();
    return pb::make<InStack>(imp);
}

void inStackTraceCompleteAnchor(InStack* stack, TrAnchor* anchor) {
    impOf(stack).trace().complete(anchor);
}

PB_NEW(CsStatus) inStackCsStatus(InStack* stack) {
    return impOf(stack).status();
}

void inStackUpdateAddSignalable(InStack* stack, PbSignalable* signalable) {
    impOf(stack).addToUpdate(signalable);
}

void inStackUpdateDelSignalable(InStack* stack, PbSignalable* signalable) {
    impOf(stack).delFromUpdate(signalable);
}

PB_NEW(InOptions) inStackOptions(InStack* stack) {
    return impOf(stack).configuration().options;
}

void inStackSetOptions(InStack* stack, InOptions* options) {
    PB_ASSERT(options);
    impOf(stack).setOptions(options);
}

PB_NEW(InAddress) inStackAddress(InStack* stack) {
    return impOf(stack).configuration().address;
}

bool inStackHasAddress(InStack* stack) {
    return impOf(stack).configuration().address != nullptr;
}

PB_NEW(InNwInterface) inStackPrimaryInterface(InStack* stack) {
    return impOf(stack).configuration().primaryInterface;
}

bool inStackHasPrimaryInterface(InStack* stack) {
    return impOf(stack).configuration().primaryInterface != nullptr;
}

PB_NEW(PbVector) inStackInterfacesVector(InStack* stack) {
    return impOf(stack).configuration().interfaces;
}

bool inStackUp(InStack* stack) {
    return impOf(stack).configuration().up;
}

// All results come from one copy and so fit together. With separate calls to inStackAddress and
// inStackUp, an evaluation could come in between. A caller may pass null for what it does not
// want, as StackSnapshot::tryTake does for the interfaces.
void inStackConfiguration(InStack* stack, InOptions** options, InAddress** address, InNwInterface** primaryInterface,
                          PbVector** interfaces, bool* up) {
    const in::StackImp::Configuration configuration = impOf(stack).configuration();
    pb::giveOut(options, configuration.options);
    pb::giveOut(address, configuration.address);
    pb::giveOut(primaryInterface, configuration.primaryInterface);
    pb::giveOut(interfaces, configuration.interfaces);
    if (up) {
        *up = configuration.up;
    }
}

// Has an effect only if the stack's current TCP options enable the blacklist.
void in___StackTcpBlacklist(InStack* stack, InTcpAddress* peer) {
    PB_ASSERT(peer);
    impOf(stack).blacklist(peer);
}

bool in___StackTcpIsBlacklisted(InStack* stack, InTcpAddress* peer) {
    PB_ASSERT(peer);
    return impOf(stack).isBlacklisted(peer);
}
