/// Files that root reads by a name that it was given.
#pragma once

#include <pb/pb_buffer.h>
#include <pb/pb_byte_source.h>
#include <pb/pb_path.h>
#include <pb/pb_string.h>

namespace vxa_admin {

/// The file open for reading, or null unless the path leads to a regular file. Nothing else is opened, so that a FIFO
/// or a device can neither block the call nor feed it without end. `optionalReason` gets why not, such as "no such
/// file".
Ref<PbByteSource> openRegularFile(PbPath* path, Ref<PbString>* optionalReason = nullptr);
/// The same file's whole content.
Ref<PbBuffer> readRegularFile(PbPath* path, Ref<PbString>* optionalReason);

}  // namespace vxa_admin
