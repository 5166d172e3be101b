/// Requests to end the host. A request must name this run, so that it cannot end a later one by mistake.
#pragma once

#include <cs/cs_module.h>
#include <pb/pb_identifier.h>

/// The random identifier of this run.
CS_API PB_NEW(PbIdentifier) cs___ControlTerminateDbIdentifier(void);
/// Whether the request is accepted.
CS_API bool cs___ControlTerminateDbTerminateSetDesired(PbIdentifier* identifier);
/// For the host: asserted when a request was accepted and no hold is left, or two seconds after the request.
CS_API PB_NEW(PbSignal) cs___ControlTerminateDbSignal(void);

/// Whoever passes a request on takes a hold first, and keeps it until the answer is out.
PB_DECLARE_CLASS(CS_API, CsTerminateHold, cs___TerminateHold);
CS_API PB_NEW(CsTerminateHold) cs___TerminateHoldCreate(void);
