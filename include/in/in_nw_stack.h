/// Keeps an interface up and an address on it while a condition holds, and retries for as long as that fails.
///
/// It takes both back when the condition turns false, when its options change and when it is released, whatever the
/// interface was like before. Its sort in the database is IN_NW_STACK.
#pragma once

#include <in/in_nw_options.h>
#include <in/in_nw_stack_state.h>

PB_DECLARE_CLASS(IN_API, InNwStack, inNwStack);

/// Returns after the first attempt. The anchor may be null.
IN_API PB_NEW(InNwStack) inNwStackCreate(InNwOptions* options, TrAnchor* anchor);
IN_API void inNwStackTraceCompleteAnchor(InNwStack* stack, TrAnchor* anchor);

IN_API PB_NEW(InNwOptions) inNwStackOptions(InNwStack* stack);
IN_API void inNwStackSetOptions(InNwStack* stack, InNwOptions* options);
IN_API PB_NEW(InNwStackState) inNwStackState(InNwStack* stack);

/// Fires once, when the stack has taken over other options or another interface.
IN_API void inNwStackUpdateAddSignalable(InNwStack* stack, PbSignalable* signalable);
IN_API void inNwStackUpdateDelSignalable(InNwStack* stack, PbSignalable* signalable);
