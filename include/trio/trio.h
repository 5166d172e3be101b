/// Trace output to a file, one readable line for each trace line: time, stream, "!" while it is notable, text.
#pragma once

#include <pb/pb_path.h>
#include <tr/tr.h>

#define TRIO_API PB_EXPORT

TRIO_API PbModule* trioModule(void);

PB_DECLARE_CLASS(TRIO_API, TrioFileOptions, trioFileOptions);
PB_DECLARE_CLASS(TRIO_API, TrioFile, trioFile);

/// Without a file name the lines go to standard error.
TRIO_API PB_NEW(TrioFileOptions) trioFileOptionsCreate(void);
TRIO_API void trioFileOptionsSetFilename(TrioFileOptions** options, PbPath* filename);

/// Appends to the file, which only its owner may read, until the result is released. The anchor may be null. Only a
/// regular file is written, and where others may change the entries of its directory, only one of this process's user
/// or of root. The lines for a file that cannot be opened or written are lost.
TRIO_API PB_NEW(TrioFile) trioFileCreate(TrioFileOptions* options, TrAnchor* anchor);
