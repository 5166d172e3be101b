/// The bound of a job of this module's, whose channel counts its batch in it too.
#pragma once

#include <vxa_admin/vxa_admin_rexec_function_peer.h>

namespace vxa_admin {

class OutputBound;

/// Before the peer is handed out.
void setOutputBound(VxaAdminRexecFunctionPeer* peer, OutputBound* bound);
/// Null for a job of another module's, whose channel bounds its batch alone.
OutputBound* outputBound(VxaAdminRexecFunctionPeer* peer);

}  // namespace vxa_admin
