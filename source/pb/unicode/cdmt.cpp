/*
 * Translates between decomposition mapping types and their tags, descriptions and symbolic names.
 * One table serves both directions: a type indexes it directly, while a tag is searched for and
 * the index of its row is returned as the type. Both rely on the row order matching the constants'
 * values.
 */
#include <pb/pb_unicode_cdmt.h>

#include <pb/cxx/names.hpp>
#include <pb/cxx/string.hpp>

#include "unicode/name_rows.hpp"

namespace {

struct MappingType {
    pb::Name constant;
    // Null where the type has no tag; pb::findName skips such rows, so no text leads to these
    // types.
    const char* tag;
    const char* description;
};

constexpr MappingType mappingTypes[] = {
    {PB_NAME(PB_UNICODE_CDMT_NONE), nullptr, "No decomposition."},
    {PB_NAME(PB_UNICODE_CDMT_CANONICAL), nullptr, "Canonical decomposition."},
    {PB_NAME(PB_UNICODE_CDMT_FONT), "<font>", "A font variant (e.g. a blackletter form)."},
    {PB_NAME(PB_UNICODE_CDMT_NOBREAK), "<noBreak>", "A no-break version of a space of hyphen."},
    {PB_NAME(PB_UNICODE_CDMT_INITIAL), "<initial>", "An initial presentation form (Arabic)."},
    {PB_NAME(PB_UNICODE_CDMT_MEDIAL), "<medial>", "A medial presentation form (Arabic)."},
    {PB_NAME(PB_UNICODE_CDMT_FINAL), "<final>", "A final presentation form (Arabic)."},
    {PB_NAME(PB_UNICODE_CDMT_ISOLATED), "<isolated>", "An isolated presentation form (Arabic)."},
    {PB_NAME(PB_UNICODE_CDMT_CIRCLE), "<circle>", "An encircled form."},
    {PB_NAME(PB_UNICODE_CDMT_SUPER), "<super>", "A superscript form."},
    {PB_NAME(PB_UNICODE_CDMT_SUB), "<sub>", "A subscript form."},
    {PB_NAME(PB_UNICODE_CDMT_VERTICAL), "<vertical>", "A vertical layout presentation form."},
    {PB_NAME(PB_UNICODE_CDMT_WIDE), "<wide>", "A wide (or zenkaku) compatibility character."},
    {PB_NAME(PB_UNICODE_CDMT_NARROW), "<narrow>", "A narrow (or hankaku) compatibility character."},
    {PB_NAME(PB_UNICODE_CDMT_SMALL), "<small>", "A small variant form (CNS compatibility)."},
    {PB_NAME(PB_UNICODE_CDMT_SQUARE), "<square>", "A CJK squared font variant."},
    {PB_NAME(PB_UNICODE_CDMT_FRACTION), "<fraction>", "A vulgar fraction form."},
    {PB_NAME(PB_UNICODE_CDMT_COMPAT), "<compat>", "Otherwise unspecified compatibility character."},
};
// Stops the build if a row is out of place, which would make lookups return another type's texts.
// It checks only the rows present, so a new highest value still needs its own row.
static_assert(pb::isIndexedByValue(mappingTypes));

const MappingType& mappingType(int64_t cdmt) {
    PB_ASSERT_AS(PB_UNICODE_CDMT_OK(cdmt), "PB_UNICODE_CDMT_OK( cdmt )");
    return mappingTypes[cdmt];
}

}  // namespace

PB_NEW(PbString) pbUnicodeCdmtTag(int64_t cdmt) {
    const char* tag = mappingType(cdmt).tag;
    return tag ? pb::string(tag) : nullptr;
}

PB_NEW(PbString) pbUnicodeCdmtDescription(int64_t cdmt) {
    return pb::string(mappingType(cdmt).description);
}

PB_NEW(PbString) pbUnicodeCdmtSymName(int64_t cdmt) {
    return pb::string(mappingType(cdmt).constant.text);
}

int64_t pbUnicodeCdmtFromTag(PbString* tag) {
    // The angle brackets are part of the tag: "<font>" gives 2, but "font" gives -1.
    return pb::findName(tag, pbStringEqualsCstr, mappingTypes, &MappingType::tag);
}

int64_t pbUnicodeCdmtFromTagCaseFold(PbString* tag) {
    // "<NOBREAK>" gives 3 here but -1 from the exact search.
    return pb::findName(tag, pbStringEqualsCaseFoldCstr, mappingTypes, &MappingType::tag);
}
