/// Reading and writing files. A failure is false or null, whatever its cause. Every operation fails on a path that
/// is flagged as a directory or has no Unix form. Files are opened close-on-exec.
#pragma once

#include <pb/pb_byte_sink.h>
#include <pb/pb_byte_source.h>
#include <pb/pb_char_sink.h>
#include <pb/pb_char_source.h>
#include <pb/pb_line_sink.h>
#include <pb/pb_line_source.h>
#include <pb/pb_nlf_flags.h>
#include <pb/pb_path.h>
#include <pb/pb_store_header.h>

/// Whether there is an entry of any kind.
PB_API bool pbPathFileExists(PbPath* path);
PB_API bool pbPathFileRename(PbPath* path, PbPath* newPath);
PB_API bool pbPathFileDelete(PbPath* path);

/// The file stays open until the stream is freed.
PB_API PB_NEW(PbByteSource) pbPathFileOpenByteSource(PbPath* path);
PB_API PB_NEW(PbCharSource) pbPathFileOpenCharSource(PbPath* path, int64_t charset, int64_t charsetFlags);
PB_API PB_NEW(PbLineSource) pbPathFileOpenLineSource(PbPath* path, int64_t charset, int64_t charsetFlags,
                                                     int64_t nlfFlags);

/// These create or truncate the file. A flush is true when all that was written is on the disk; freeing the sink
/// flushes too, but cannot report a failure.
PB_API PB_NEW(PbByteSink) pbPathFileOpenByteSink(PbPath* path);
PB_API PB_NEW(PbCharSink) pbPathFileOpenCharSink(PbPath* path, int64_t charset, int64_t charsetFlags);
PB_API PB_NEW(PbLineSink) pbPathFileOpenLineSink(PbPath* path, int64_t charset, int64_t charsetFlags, int64_t nlfFlags);

/// The whole file; null when it is longer than `maxBytes` (-1: no limit).
PB_API PB_NEW(PbBuffer) pbPathFileReadBuffer(PbPath* path, int64_t maxBytes);
/// As much of the range as the file has; the count -1 means to the end.
PB_API PB_NEW(PbBuffer) pbPathFileReadFragmentBuffer(PbPath* path, int64_t fragmentOffset, int64_t fragmentMaxBytes);
/// Where `optionalHeader` is given, its reference is replaced by the file's header, or by null.
PB_API PB_NEW(PbStore) pbPathFileReadStore(PbPath* path, PbStoreHeader** optionalHeader);

/// These write in place: a failure leaves the file cut short.
PB_API bool pbPathFileWriteBuffer(PbPath* path, PbBuffer* buf);
PB_API bool pbPathFileWriteStore(PbPath* path, PbStore* store, PbStoreHeader* storeHeader);

/// Replaces the file in one step: readers, and the system after a crash, find either the old content or the new.
/// True means that the new content is on the disk; otherwise errno says why. The directory must be writable. A
/// replacement that the death of the process cuts short leaves nothing that the next replacement in the directory does
/// not remove.
///
/// The new file belongs to this process and has exactly the permissions in `mode`, such as 0600; at no time has it
/// wider ones for others. A symbolic link is replaced, not followed.
PB_API bool pb___PathFileReplace(PbPath* path, PbBuffer* buf, int64_t mode);
/// The same with a file of the same directory, which is renamed: so several files can be written, each by
/// pb___PathFileReplace under a name of its own, before any of them replaces its old one.
PB_API bool pb___PathFileReplaceWithFile(PbPath* path, PbPath* file);
/// Removes from the file's directory the temporary files of replacements that the death of their process cut short, as
/// each replacement does first: for a caller that finds the directory as a killed one of its own may have left it.
PB_API void pb___PathFileRemoveReplaceLeftovers(PbPath* path);
/// The same for editing someone else's file: it keeps its permissions, owner, access control list and security label,
/// and a symbolic link is followed. Only a missing file, or a link that leads nowhere, gets `modeIfMissing`.
PB_API bool pb___PathFileReplaceContent(PbPath* path, PbBuffer* buf, int64_t modeIfMissing);
