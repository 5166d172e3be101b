/// Channels and listeners do no socket work themselves, but leave it to a peer: a backend object and a table of
/// functions that take it as their first argument. These are the kinds of function that all such tables have.
///
/// Every function of a table is required, and may be called from any thread. The backend may be null.
#pragma once

#include <in/in_module.h>
#include <pb/pb_alertable.h>
#include <pb/pb_signalable.h>
#include <tr/tr.h>

/// Stops all background work. It is called once, when the peer is freed, before the backend is released.
typedef void (*InPeerHaltFunc)(PbObj* backend);
typedef void (*InPeerTraceCompleteAnchorFunc)(PbObj* backend, TrAnchor* anchor);
/// Reads a signal.
typedef bool (*InPeerStateFunc)(PbObj* backend);
/// These add or delete a registration, which fires once, and at once if it is due already.
typedef void (*InPeerSignalableFunc)(PbObj* backend, PbSignalable* signalable);
typedef void (*InPeerAlertableFunc)(PbObj* backend, PbAlertable* alertable);
