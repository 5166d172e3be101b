/// Gives channels and listeners a mapped local address: the one by which they are known beyond a NAT. The map stack
/// follows the backend that its options name, and offers a peer for it. Any thread may use it.
#pragma once

#include <in/in_map_options.h>
#include <in/in_map_stack_peer.h>
#include <pb/pb_signalable.h>

PB_DECLARE_CLASS(IN_API, InMapStack, inMapStack);

/// A backend that exists already has its peer when this returns. The anchor may be null.
IN_API PB_NEW(InMapStack) inMapStackCreate(InMapOptions* options, TrAnchor* anchor);
IN_API void inMapStackTraceCompleteAnchor(InMapStack* stack, TrAnchor* anchor);

/// The options last set, which may not be in force yet.
IN_API PB_NEW(InMapOptions) inMapStackOptions(InMapStack* stack);
IN_API void inMapStackSetOptions(InMapStack* stack, InMapOptions* options);

/// Null without a backend, or with one whose sort is not registered; no channel can be created with the stack then.
IN_API PB_NEW(InMapStackPeer) inMapStackPeer(InMapStack* stack);
IN_API bool inMapStackHasPeer(InMapStack* stack);
/// Fires once, when the backend comes, goes or is replaced.
IN_API void inMapStackPeerAddSignalable(InMapStack* stack, PbSignalable* signalable);
IN_API void inMapStackPeerDelSignalable(InMapStack* stack, PbSignalable* signalable);

/// The options in force and the peer at one moment. Each result may be null; otherwise the caller's reference is
/// replaced.
IN_API void in___MapStackConfiguration(InMapStack* stack, InMapOptions** options, InMapStackPeer** peer);
/// Fires once, when either of them changes.
IN_API void in___MapStackConfigurationAddSignalable(InMapStack* stack, PbSignalable* signalable);
IN_API void in___MapStackConfigurationDelSignalable(InMapStack* stack, PbSignalable* signalable);
