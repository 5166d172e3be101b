/// The options of an NW stack; a copy-on-write value.
#pragma once

#include <cs/cs_condition.h>
#include <in/in_network.h>
#include <pb/pb_store.h>

PB_DECLARE_CLASS(IN_API, InNwOptions, inNwOptions);

IN_API PB_NEW(InNwOptions) inNwOptionsCreate(void);
IN_API PB_NEW(InNwOptions) inNwOptionsCreateFrom(InNwOptions* source);
IN_API PB_NEW(PbStore) inNwOptionsStore(InNwOptions* options);
/// Passes over whatever is not valid.
IN_API PB_NEW(InNwOptions) inNwOptionsRestore(PbStore* store);

IN_API PB_NEW(PbString) inNwOptionsInterfaceIdentifier(InNwOptions* options);
IN_API bool inNwOptionsHasInterfaceIdentifier(InNwOptions* options);
IN_API void inNwOptionsSetInterfaceIdentifier(InNwOptions** options, PbString* interfaceIdentifier);
IN_API void inNwOptionsDelInterfaceIdentifier(InNwOptions** options);

/// Holds over the name, and is never stored. With neither, the stack is always active.
IN_API PB_NEW(CsCondition) inNwOptionsCsCondition(InNwOptions* options);
IN_API bool inNwOptionsHasCsCondition(InNwOptions* options);
IN_API void inNwOptionsSetCsCondition(InNwOptions** options, CsCondition* condition);
IN_API void inNwOptionsDelCsCondition(InNwOptions** options);

IN_API PB_NEW(PbString) inNwOptionsCsConditionName(InNwOptions* options);
IN_API bool inNwOptionsHasCsConditionName(InNwOptions* options);
IN_API void inNwOptionsSetCsConditionName(InNwOptions** options, PbString* conditionName);
IN_API void inNwOptionsDelCsConditionName(InNwOptions** options);

/// Whether the stack sets the interface up while it is active, and down otherwise.
IN_API bool inNwOptionsStatus(InNwOptions* options);
IN_API void inNwOptionsSetStatus(InNwOptions** options, bool status);

IN_API PB_NEW(InAddress) inNwOptionsLayer3UnicastAddress(InNwOptions* options);
IN_API bool inNwOptionsHasLayer3UnicastAddress(InNwOptions* options);
IN_API void inNwOptionsSetLayer3UnicastAddress(InNwOptions** options, InAddress* address);
IN_API void inNwOptionsDelLayer3UnicastAddress(InNwOptions** options);

/// Gives the address its prefix length. If it does not contain the address, the address is not added.
IN_API PB_NEW(InNetwork) inNwOptionsLayer3Network(InNwOptions* options);
IN_API bool inNwOptionsHasLayer3Network(InNwOptions* options);
IN_API void inNwOptionsSetLayer3Network(InNwOptions** options, InNetwork* network);
IN_API void inNwOptionsDelLayer3Network(InNwOptions** options);
