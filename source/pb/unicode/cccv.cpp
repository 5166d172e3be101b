/*
 * Gives a description and a symbolic name for a canonical combining class value. Both lookups
 * search one table of named classes and differ when a valid value has no row: the description
 * falls back to a generic text with the number, while the symbolic name is null.
 */
#include <pb/pb_unicode_cccv.h>

#include <pb/cxx/format.hpp>
#include <pb/cxx/names.hpp>
#include <pb/cxx/string.hpp>

namespace {

struct NamedClass {
    pb::Name constant;
    const char* description;
};

// Only some classes have a row, so the value cannot serve as an index, unlike in the tables
// checked with pb::isIndexedByValue. Of the fixed position classes, just the first and the last
// are named.
constexpr NamedClass namedClasses[] = {
    {PB_NAME(PB_UNICODE_CCCV_SPACING), "Spacing, split, enclosing, reordrant, and Tibetan subjoined"},
    {PB_NAME(PB_UNICODE_CCCV_OVERLAYS), "Overlays and interior"},
    {PB_NAME(PB_UNICODE_CCCV_NUKTAS), "Nuktas"},
    {PB_NAME(PB_UNICODE_CCCV_HIRAGANA), "Hiragana/Katakana voicing marks"},
    {PB_NAME(PB_UNICODE_CCCV_VIRAMAS), "Viramas"},
    {PB_NAME(PB_UNICODE_CCCV_FIXED_POS_START), "Start of fixed position classes"},
    {PB_NAME(PB_UNICODE_CCCV_FIXED_POS_END), "End of fixed position classes"},
    {PB_NAME(PB_UNICODE_CCCV_BELOW_LEFT_ATTACHED), "Below left attached"},
    {PB_NAME(PB_UNICODE_CCCV_BELOW_ATTACHED), "Below attached"},
    {PB_NAME(PB_UNICODE_CCCV_BELOW_RIGHT_ATTACHED), "Below right attached"},
    {PB_NAME(PB_UNICODE_CCCV_LEFT_ATTACHED), "Left attached (reordrant around single base character)"},
    {PB_NAME(PB_UNICODE_CCCV_RIGHT_ATTACHED), "Right attached"},
    {PB_NAME(PB_UNICODE_CCCV_ABOVE_LEFT_ATTACHED), "Above left attached"},
    {PB_NAME(PB_UNICODE_CCCV_ABOVE_ATTACHED), "Above attached"},
    {PB_NAME(PB_UNICODE_CCCV_ABOVE_RIGHT_ATTACHED), "Above right attached"},
    {PB_NAME(PB_UNICODE_CCCV_BELOW_LEFT), "Below left"},
    {PB_NAME(PB_UNICODE_CCCV_BELOW), "Below"},
    {PB_NAME(PB_UNICODE_CCCV_BELOW_RIGHT), "Below right"},
    {PB_NAME(PB_UNICODE_CCCV_LEFT), "Left (reordrant around single base character)"},
    {PB_NAME(PB_UNICODE_CCCV_RIGHT), "Right"},
    {PB_NAME(PB_UNICODE_CCCV_ABOVE_LEFT), "Above left"},
    {PB_NAME(PB_UNICODE_CCCV_ABOVE), "Above"},
    {PB_NAME(PB_UNICODE_CCCV_ABOVE_RIGHT), "Above right"},
    {PB_NAME(PB_UNICODE_CCCV_DOUBLE_BELOW), "Double below"},
    {PB_NAME(PB_UNICODE_CCCV_DOUBLE_ABOVE), "Double above"},
    {PB_NAME(PB_UNICODE_CCCV_BELOW_IOTA), "Below (iota subscript)"},
};

const NamedClass* findNamedClass(int64_t cccv) {
    // Asserting first means that a null result stands for a valid class without a name, not for a
    // bad value.
    PB_ASSERT_AS(PB_UNICODE_CCCV_OK(cccv), "PB_UNICODE_CCCV_OK( cccv )");
    for (const NamedClass& named : namedClasses) {
        if (named.constant.value == cccv) {
            return &named;
        }
    }
    return nullptr;
}

}  // namespace

PB_NEW(PbString) pbUnicodeCccvDescription(int64_t cccv) {
    const NamedClass* named = findNamedClass(cccv);
    // A fixed position class such as 103 lies between the two named ends, matches no row and gives
    // "Canonical Combining Class Value 103".
    return named ? pb::string(named->description) : pb::format("Canonical Combining Class Value %i", cccv);
}

PB_NEW(PbString) pbUnicodeCccvSymName(int64_t cccv) {
    const NamedClass* named = findNamedClass(cccv);
    return named ? pb::string(named->constant.text) : nullptr;
}
