/// Files that no one but root and this process's user can change, for what the process trusts: its configuration,
/// keys and working directories.
///
/// A file or directory is trusted when it belongs to root or to this process's user and neither group nor others may
/// write to it, and the same holds for the directory that holds it. On the way to it, a symbolic link is followed only
/// when it belongs to root or to this process's user and lies in a trusted directory: others cannot then plant a link
/// that leads elsewhere. A refusal gives its reason in `optionalReason`, such as "it belongs to another user", and
/// for a mode that others may change, the command that mends it.
#pragma once

#include <pb/pb_buffer.h>
#include <pb/pb_message.h>
#include <pb/pb_path.h>
#include <pb/pb_store_header.h>

/// Gives a descriptor of the file, opened close-on-exec with the flags of open(2), or -1. With O_CREAT and O_DIRECTORY
/// a missing directory is created first, with the mode 0711; O_CREAT creates no other kind of file.
PB_API int pb___PathTrustedOpen(PbPath* path, int flags, PbString** optionalReason);
/// The same as pbPathFileReadBuffer and pbPathFileReadStore, for a file that must be trusted.
PB_API PB_NEW(PbBuffer) pb___PathTrustedReadBuffer(PbPath* path, int64_t maxBytes, PbString** optionalReason);
PB_API PB_NEW(PbStore) pb___PathTrustedReadStore(PbPath* path, PbStoreHeader** optionalHeader,
                                                 PbString** optionalReason);
/// The same for a file that holds a private key, which group and others may not read either.
PB_API PB_NEW(PbBuffer) pb___PathSecretReadBuffer(PbPath* path, int64_t maxBytes, PbString** optionalReason);
PB_API PB_NEW(PbStore) pb___PathSecretReadStore(PbPath* path, PbStoreHeader** optionalHeader,
                                                PbString** optionalReason);
/// The same, where a file without a header is held to the standard text: a guess at its encoding never fails, and
/// would make an empty store of one with a syntax error. A failure gives an error message that says where and why.
PB_API PB_NEW(PbStore) pb___PathSecretReadStoreStrictly(PbPath* path, PbStoreHeader** optionalHeader,
                                                        PbMessage** optionalError);
/// Whether a file that this process puts at the path, as pb___PathFileReplace does, is going to be trusted: the way to
/// it and the directory that holds it are, and nothing there of another user's has its name.
PB_API bool pb___PathTrustedForReplacing(PbPath* path, PbString** optionalReason);
/// Opens the file with the flags and mode of open(2), close-on-exec and without following a link at its name, for a
/// file that only this process writes, at a name that an administrator gives: its directory is reached through links
/// that a trusted path may take, but need not be trusted itself. Only a regular file is opened, so nothing waits. Where
/// others may change the directory's entries, an existing file of another user's is refused: they may have put it
/// there to read what root writes. -1, and the reason in `optionalReason`, if it fails.
PB_API int pb___PathOpenForWriting(PbPath* path, int flags, int mode, PbString** optionalReason);
