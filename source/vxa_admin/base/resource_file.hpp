/// Resources that are opened as they are checked, since others may be able to change what a name leads to.
#pragma once

#include <res/res.h>
#include <pb/cxx/scope.hpp>

namespace vxa_admin {

/// The resource open for reading, or null unless it is a regular file that is reached without following a link.
/// Nothing else is opened on the way, so a FIFO or a device there neither blocks the call nor notices it; nor does the
/// call wait for its owner to give up a lease on the file. `optionalDirectory` receives the directory that holds the
/// file, open as `O_PATH`, or null with a failure.
///
/// It is the file at the path of `resNameTryResolve` only at the moment of the call: whoever may change a directory on
/// the way can put another there afterwards.
pb::Descriptor openResource(ResName* name, pb::Descriptor* optionalDirectory = nullptr);

}  // namespace vxa_admin
