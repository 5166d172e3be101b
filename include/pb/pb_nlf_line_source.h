/// Splits the text of a character source into lines at every selected newline.
/// Text after the last newline is a line; a newline at the very end adds no empty one.
#pragma once

#include <pb/pb_char_source.h>
#include <pb/pb_line_source.h>
#include <pb/pb_nlf_flags.h>

PB_DECLARE_CLASS(PB_API, PbNlfLineSource, pbNlfLineSource);

/// Reads ahead in `src`, which is of no use to others afterwards.
PB_API PB_NEW(PbNlfLineSource) pbNlfLineSourceCreate(PbCharSource* src, int64_t nlfFlags);
PB_API PB_NEW(PbNlfLineSource) pbNlfLineSourceCreateFromString(PbString* pbs, int64_t nlfFlags);

PB_API PB_NEW(PbLineSource) pbNlfLineSourceLineSource(PbNlfLineSource* nls);
PB_API int64_t pbNlfLineSourceNlfFlags(PbNlfLineSource* nls);
