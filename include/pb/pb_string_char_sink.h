/// Collects written characters in a string.
#pragma once

#include <pb/pb_char_sink.h>

PB_DECLARE_CLASS(PB_API, PbStringCharSink, pbStringCharSink);

PB_API PB_NEW(PbStringCharSink) pbStringCharSinkCreate(void);

/// A new sink each time; all of them append to the one string.
PB_API PB_NEW(PbCharSink) pbStringCharSinkCharSink(PbStringCharSink* scs);
/// What has been written so far. Later writes do not change it.
PB_API PB_NEW(PbString) pbStringCharSinkString(PbStringCharSink* scs);
