/// Reads a string from its start.
#pragma once

#include <pb/pb_char_source.h>

PB_DECLARE_CLASS(PB_API, PbStringCharSource, pbStringCharSource);

PB_API PB_NEW(PbStringCharSource) pbStringCharSourceCreate(PbString* src);

/// A new source each time; all of them share one read position.
PB_API PB_NEW(PbCharSource) pbStringCharSourceCharSource(PbStringCharSource* scs);
/// The whole string, however much has been read.
PB_API PB_NEW(PbString) pbStringCharSourceString(PbStringCharSource* scs);
