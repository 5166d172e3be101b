/// The backend of a map stack for a NAT whose mapping is fixed and known. Traffic never waits for the mapping; a
/// mapping that fails is an error of the channel or listener. Any thread may use it.
#pragma once

#include <in/in_map_static_options.h>
#include <tr/tr.h>

PB_DECLARE_CLASS(IN_API, InMapStaticStack, inMapStaticStack);

/// The anchor may be null.
IN_API PB_NEW(InMapStaticStack) inMapStaticStackCreate(InMapStaticOptions* options, TrAnchor* anchor);
IN_API void inMapStaticStackTraceCompleteAnchor(InMapStaticStack* stack, TrAnchor* anchor);

IN_API PB_NEW(InMapStaticOptions) inMapStaticStackOptions(InMapStaticStack* stack);
/// For the channels and listeners created from now on.
IN_API void inMapStaticStackSetOptions(InMapStaticStack* stack, InMapStaticOptions* options);
