/// What an NW stack is working on; a copy-on-write value that is equal only to itself.
#pragma once

#include <in/in_nw_interface.h>

PB_DECLARE_CLASS(IN_API, InNwStackState, inNwStackState);

IN_API PB_NEW(InNwStackState) inNwStackStateCreate(void);
IN_API PB_NEW(InNwStackState) inNwStackStateCreateFrom(InNwStackState* source);

IN_API PB_NEW(InNwInterface) inNwStackStateInterface(InNwStackState* state);
IN_API bool inNwStackStateHasInterface(InNwStackState* state);
IN_API void inNwStackStateSetInterface(InNwStackState** state, InNwInterface* interface);
IN_API void inNwStackStateDelInterface(InNwStackState** state);
