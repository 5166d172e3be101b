/// Running commands from inside the module.
#pragma once

#include <vxa_admin/vxa_admin_execute.h>
#include <optional>
#include <span>
#include <string>

namespace vxa_admin {

/// `vxaAdminExecuteTryCreate` for a command that is to keep some of our descriptors open, such as those of locks. Once
/// the lines that wait to be taken reach `maxHeld` (see job.hpp), the command waits on its writes until some are taken.
Ref<VxaAdminExecute> tryExecute(VxaAdminExecuteOptions* options, TrAnchor* anchor, std::span<const int> inherited,
                                int64_t maxHeld);

/// Whether the command was let go at a stop, and so runs on by itself: its end and its result then say nothing of it.
bool wasLetGo(VxaAdminExecute* execute);

/// Ends the command's input and blocks until it has ended. Gives its result.
int64_t awaitEnd(VxaAdminExecute* execute);

/// Runs the command to its end. Whether it exited with 0.
bool succeeds(PbString* command);

/// Runs the command to its end. What it printed, whatever its result; nothing if it could not be started.
std::optional<std::string> outputOf(PbString* command, TrAnchor* anchor = nullptr);

/// The text as one word of a command line, in which the shell interprets nothing.
Ref<PbString> shellQuoted(PbString* text);

}  // namespace vxa_admin
