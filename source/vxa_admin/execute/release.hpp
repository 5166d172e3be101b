/// At a stop the module lets go of the commands that still run, which then run on by themselves: a package manager
/// that is stopped half-way can ruin the system. Their readers end, and so the module's objects can go.
#pragma once

namespace vxa_admin {

/// From the module's halt on, every command is let go, also one that starts later.
void releaseCommands();

/// Whether commands are let go, without a system call.
bool commandsReleased();

/// Blocks until the descriptor can be read without blocking, and gives true; or gives false once commands are let go.
/// A negative descriptor counts as ready, so that only a release that has come already is seen.
bool awaitUnlessReleased(int descriptor);

}  // namespace vxa_admin
