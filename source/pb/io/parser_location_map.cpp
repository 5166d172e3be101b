/*
 * Translates positions in a character array into source locations. Creation scans the text once
 * and records where lines start; a lookup then finds the line by binary search and counts on from
 * the origin. The characters are not copied, so pointers passed to a lookup must point into the
 * same array.
 */
#include <pb/pb_parser_location_map.h>

#include <pb/cxx/object.hpp>

#include <algorithm>
#include <vector>

struct PbParserLocationMap : pb::Object<PbParserLocationMap> {
    const PbChar* chs;
    int64_t length;
    Ref<PbLocation> origin;           ///< Of the first character.
    std::vector<int64_t> lineStarts;  ///< Ascending indexes, from 0.
};
PB_DEFINE_CLASS(PbParserLocationMap, pbParserLocationMap, PB_PARSER_LOCATION_MAP);

namespace {

// With LF selected, "ab\ncd" gives 0 and 3. A newline at the very end starts one more, empty line,
// and empty text still gives 0, so the list is never empty.
std::vector<int64_t> findLineStarts(const PbChar* chs, int64_t length, int64_t nlfFlags) {
    std::vector<int64_t> starts;
    for (int64_t index = 0;;) {
        starts.push_back(index);
        index += pb___NlfFlagsSkipCharsNonNlf(chs + index, length - index, nlfFlags);
        if (index == length) {
            return starts;
        }
        index += pb___NlfFlagsSkipCharsNlf(chs + index, length - index, nlfFlags, nullptr);
    }
}

}  // namespace

PB_NEW(PbParserLocationMap) pbParserLocationMapCreate(PbLocation* optionalBase, int64_t nlfFlags, const PbChar* chs,
                                                      int64_t chsLength) {
    PB_ASSERT(chsLength >= 0);
    PB_ASSERT(chs || chsLength == 0);
    const int64_t column = optionalBase && pbLocationHasColumn(optionalBase) ? pbLocationColumn(optionalBase) : 1;
    const Ref origin = pbLocationCreateWithLineOffsetAndColumn(optionalBase, 0, column);
    return pb::make<PbParserLocationMap>(chs, chsLength, origin, findLineStarts(chs, chsLength, nlfFlags));
}

PB_NEW(PbLocation) pbParserLocationMapLookupIndex(PbParserLocationMap* map, int64_t idx) {
    PB_ASSERT(map);
    // An index equal to length is allowed and stands for the end of the text.
    PB_ASSERT(idx >= 0 && idx <= map->length);
    // The last start that is not above idx is the line. For starts 0 and 3 and idx 4, upper_bound
    // gives position 2, so the offset is 1, and the column becomes 1 + (4 - 3) = 2.
    const int64_t lineOffset = std::ranges::upper_bound(map->lineStarts, idx) - map->lineStarts.begin() - 1;
    Ref loc = pbLocationCreateFrom(map->origin);
    // The origin's column applies to the first line alone; later lines count from 1.
    if (lineOffset > 0) {
        pbLocationIncrementLine(loc.slot(), lineOffset);
        pbLocationSetColumn(loc.slot(), 1);
    }
    pbLocationIncrementColumn(loc.slot(), idx - map->lineStarts[lineOffset]);
    return loc;
}

PB_NEW(PbLocation) pbParserLocationMapLookup(PbParserLocationMap* map, const PbChar* ch) {
    PB_ASSERT(map);
    PB_ASSERT(ch);
    return pbParserLocationMapLookupIndex(map, ch - map->chs);
}
