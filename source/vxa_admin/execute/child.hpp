/// The child process behind a running command.
#pragma once

#include <vxa_admin/vxa_admin_execute_options.h>
#include <pb/cxx/scope.hpp>

#include <optional>
#include <span>

namespace vxa_admin {

/// A daemonized child has no pipes.
struct Child {
    pid_t pid = -1;
    pb::Descriptor input;
    pb::Descriptor output;  ///< Standard output and standard error.
};

/// Of this process's descriptors the command gets only the `inherited` ones.
std::optional<Child> startChild(VxaAdminExecuteOptions* options, std::span<const int> inherited);

/// Blocks until the child has ended. Its exit status, or -1 if it has none.
int reapChild(pid_t pid);

/// Writes all the bytes. A reader that has gone gives false, and no SIGPIPE.
bool writeToPipe(int pipe, std::span<const uint8_t> bytes);

}  // namespace vxa_admin
