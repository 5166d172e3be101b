#include <in/in_nw_stack_state.h>

#include <pb/cxx/options.hpp>

struct InNwStackState : pb::Object<InNwStackState> {
    Ref<InNwInterface> interface;
};
PB_DEFINE_CLASS(InNwStackState, inNwStackState, IN_NW_STACK_STATE);

PB_NEW(InNwStackState) inNwStackStateCreate() {
    return pb::make<InNwStackState>();
}

PB_NEW(InNwStackState) inNwStackStateCreateFrom(InNwStackState* source) {
    return pb::copy(source);
}

PB_DEFINE_OPTIONAL(InNwStackState, inNwStackState, Interface, interface);
