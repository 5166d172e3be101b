/// Running commands from inside the module.
#pragma once

#include <vxa_admin/vxa_admin_execute.h>
#include <optional>
#include <span>
#include <string>

namespace vxa_admin {

class OutputBound;

/// `vxaAdminExecuteTryCreate` for a command that is to keep some of our descriptors open, such as those of locks, and
/// whose lines count in the bound (see job.hpp). Once that has no room, the command waits on its writes.
Ref<VxaAdminExecute> tryExecute(VxaAdminExecuteOptions* options, TrAnchor* anchor, std::span<const int> inherited,
                                OutputBound* bound);

/// For an owner that takes the lines only at the end. Once they reach `maxOutput` (see job.hpp), they are dropped, as
/// is all that follows, and the command runs on.
Ref<VxaAdminExecute> tryExecuteForOutput(VxaAdminExecuteOptions* options, TrAnchor* anchor, int64_t maxOutput);
bool outputWasTooLong(VxaAdminExecute* execute);

/// Whether the command was let go at a stop, and so runs on by itself: its end and its result then say nothing of it.
bool wasLetGo(VxaAdminExecute* execute);

/// From now on its lines are dropped as they come.
void dropOutput(VxaAdminExecute* execute);

/// Ends the command's input, drops its output, and blocks until it has ended. Gives its result.
int64_t awaitEnd(VxaAdminExecute* execute);

/// Runs the command to its end. Whether it exited with 0.
bool succeeds(PbString* command);

/// Runs the command to its end. What it printed, whatever its result; nothing if it could not be started, or if it
/// printed more than any command that the module reads does, which the trace tells.
std::optional<std::string> outputOf(PbString* command, TrAnchor* anchor = nullptr);

/// The text as one word of a command line, in which the shell interprets nothing.
Ref<PbString> shellQuoted(PbString* text);

}  // namespace vxa_admin
