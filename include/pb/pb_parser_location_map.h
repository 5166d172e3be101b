/// The line and column of every character of a text, so that a parser need not count them as it goes.
#pragma once

#include <pb/pb_location.h>
#include <pb/pb_nlf_flags.h>

PB_DECLARE_CLASS(PB_API, PbParserLocationMap, pbParserLocationMap);

/// The text starts at the base's line and column (or at 1), and every location has its description and path.
/// The map does not own the characters.
PB_API PB_NEW(PbParserLocationMap) pbParserLocationMapCreate(PbLocation* optionalBase, int64_t nlfFlags,
                                                             const PbChar* chs, int64_t chsLength);

/// A newline belongs to the line that it ends. The end of the text is a position too.
PB_API PB_NEW(PbLocation) pbParserLocationMapLookupIndex(PbParserLocationMap* map, int64_t idx);
/// The same for a pointer into the characters.
PB_API PB_NEW(PbLocation) pbParserLocationMapLookup(PbParserLocationMap* map, const PbChar* ch);
