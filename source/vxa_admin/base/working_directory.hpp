/// The directory "vxadmin" below the temporary data, where uploaded packages land.
///
/// Every load of the module empties it, that for a mere tool run too. So whoever has a file there holds a shared lock
/// on the directory, and it is left alone while any process does.
///
/// A directory that anyone but root and this process's user could change, or that its holder could, is neither used nor
/// emptied, since its files could be swapped between their check and their use; nor is one reached through a link that
/// someone else could have planted (pb_path_trust.h).
#pragma once

#include <pb/pb_path.h>
#include <pb/cxx/scope.hpp>
#include <tr/cxx/stream.hpp>

#include <string>

namespace vxa_admin {

/// Null if the runtime has no directory for temporary data.
Ref<PbPath> workingDirectory();

/// Creates the directory if it is missing, and keeps it from being emptied until the descriptor is closed, in this
/// process and in any child that has inherited it. No descriptor if that fails, or if the directory is refused, which
/// the trace tells.
pb::Descriptor holdWorkingDirectory(PbPath* directory, const tr::Stream& trace);

/// Leaves the directory there and empty, unless it is held.
void clearWorkingDirectory();

/// Where the system opens the descriptor's file itself, however it was reached. Below a directory's, that directory's
/// entries are found, whatever has been renamed on the way to it.
std::string descriptorName(int descriptor);

}  // namespace vxa_admin
