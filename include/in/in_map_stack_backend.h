/// A registration: while it lives, objects of its sort can be the backend of a map stack.
#pragma once

#include <in/in_map_stack_peer.h>

/// Must not give null. It runs under the locks of the registry and of the map stack, so it must use neither.
typedef PB_NEW(InMapStackPeer) (*InMapStackBackendCreatePeerFunc)(PbObj* userObject, PbObj* backend);

PB_DECLARE_CLASS(IN_API, InMapStackBackend, inMapStackBackend);

/// The sort must not be registered yet. The user object may be null.
IN_API PB_NEW(InMapStackBackend) inMapStackBackendCreate(PbSort* backendSort,
                                                         InMapStackBackendCreatePeerFunc createPeerFunc,
                                                         PbObj* userObject);

/// Null exactly when the object's sort is not registered.
IN_API PB_NEW(InMapStackPeer) in___MapStackBackendTryCreatePeer(PbObj* backend);
