#include <in/in_nw_stack_state.h>

#include <pb/cxx/options.hpp>

struct InNwStackState : pb::Object<InNwStackState> {
    Ref<InNwInterface> interface;
};
PB_DEFINE_CLASS(InNwStackState, inNwStackState, IN_NW_STACK_STATE);

PB_DEFINE_CREATE(InNwStackState, inNwStackStateCreate, inNwStackStateCreateFrom);

PB_DEFINE_OPTIONAL(
    InNwStackState,
    inNwStackStateInterface,
    inNwStackStateSetInterface,
    inNwStackStateHasInterface,
    inNwStackStateDelInterface,
    interface);
