/// Files that no one but root and this process's user can change, for what the process trusts: its configuration,
/// keys and working directories.
///
/// A file or directory is trusted when it belongs to root or to this process's user and neither group nor others may
/// write to it, and the same holds for the directory that holds it. On the way to it, a symbolic link is followed only
/// when it belongs to root or to this process's user and lies in a trusted directory: others cannot then plant a link
/// that leads elsewhere. A refusal gives its reason in `optionalReason`, such as "it belongs to another user".
#pragma once

#include <pb/pb_buffer.h>
#include <pb/pb_path.h>
#include <pb/pb_store_header.h>

/// Gives a descriptor of the file, opened close-on-exec with the flags of open(2), or -1. With O_CREAT and O_DIRECTORY
/// a missing directory is created first, with the mode 0711; O_CREAT creates no other kind of file.
PB_API int pb___PathTrustedOpen(PbPath* path, int flags, PbString** optionalReason);
/// The same as pbPathFileReadBuffer and pbPathFileReadStore, for a file that must be trusted.
PB_API PB_NEW(PbBuffer) pb___PathTrustedReadBuffer(PbPath* path, int64_t maxBytes, PbString** optionalReason);
PB_API PB_NEW(PbStore) pb___PathTrustedReadStore(PbPath* path, PbStoreHeader** optionalHeader,
                                                 PbString** optionalReason);
/// Opens the file with the flags and mode of open(2), close-on-exec and without following a link at its name, for a
/// file that only this process writes, at a name that an administrator gives: its directory is reached through links
/// that a trusted path may take, but need not be trusted itself. Only a regular file is opened, so nothing waits. Where
/// others may change the directory's entries, an existing file of another user's is refused: they may have put it
/// there to read what root writes. -1, and the reason in `optionalReason`, if it fails.
PB_API int pb___PathOpenForWriting(PbPath* path, int flags, int mode, PbString** optionalReason);
