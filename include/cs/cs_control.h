/// Requests to end the host. A request must name this run, so that it cannot end a later one by mistake.
#pragma once

#include <cs/cs_module.h>
#include <pb/pb_identifier.h>

/// The random identifier of this run.
CS_API PB_NEW(PbIdentifier) cs___ControlTerminateDbIdentifier(void);
/// Whether the request is accepted.
CS_API bool cs___ControlTerminateDbTerminateSetDesired(PbIdentifier* identifier);
/// For the host: asserted two seconds after the first request that was accepted, so that its answer gets out.
CS_API PB_NEW(PbSignal) cs___ControlTerminateDbSignal(void);
