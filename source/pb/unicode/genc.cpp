/*
 * Translates between general category values and their two-letter abbreviations, descriptions and
 * symbolic names. A value is checked and used as a table index; an abbreviation is searched for,
 * and the index of its row is the value returned. Finding the category of a character is the work
 * of pb___UnicodeGencDbLookup, not of this table.
 */
#include <pb/pb_unicode_genc.h>

#include <pb/cxx/names.hpp>
#include <pb/cxx/string.hpp>

#include "unicode/name_rows.hpp"

namespace {

struct Category {
    pb::Name constant;
    const char* abbreviation;
    const char* description;
};

// The row order matters, as it must follow the constants' values. This is not the table of the
// same name that db.cpp indexes by character.
constexpr Category categories[] = {
    {PB_NAME(PB_UNICODE_GENC_OTHER_NOT_ASSIGNED), "Cn", "Other, Not Assigned"},
    {PB_NAME(PB_UNICODE_GENC_LETTER_UPPERCASE), "Lu", "Letter, Uppercase"},
    {PB_NAME(PB_UNICODE_GENC_LETTER_LOWERCASE), "Ll", "Letter, Lowercase"},
    {PB_NAME(PB_UNICODE_GENC_LETTER_TITLECASE), "Lt", "Letter, Titlecase"},
    {PB_NAME(PB_UNICODE_GENC_LETTER_MODIFIER), "Lm", "Letter, Modifier"},
    {PB_NAME(PB_UNICODE_GENC_LETTER_OTHER), "Lo", "Letter, Other"},
    {PB_NAME(PB_UNICODE_GENC_MARK_NONSPACING), "Mn", "Mark, Nonspacing"},
    {PB_NAME(PB_UNICODE_GENC_MARK_SPACING_COMBINING), "Mc", "Mark, Spacing Combining"},
    {PB_NAME(PB_UNICODE_GENC_MARK_ENCLOSING), "Me", "Mark, Enclosing"},
    {PB_NAME(PB_UNICODE_GENC_NUMBER_DECIMAL_DIGIT), "Nd", "Number, Decimal Digit"},
    {PB_NAME(PB_UNICODE_GENC_NUMBER_LETTER), "Nl", "Number, Letter"},
    {PB_NAME(PB_UNICODE_GENC_NUMBER_OTHER), "No", "Number, Other"},
    {PB_NAME(PB_UNICODE_GENC_PUNCTUATION_CONNECTOR), "Pc", "Punctuation, Connector"},
    {PB_NAME(PB_UNICODE_GENC_PUNCTUATION_DASH), "Pd", "Punctuation, Dash"},
    {PB_NAME(PB_UNICODE_GENC_PUNCTUATION_OPEN), "Ps", "Punctuation, Open"},
    {PB_NAME(PB_UNICODE_GENC_PUNCTUATION_CLOSE), "Pe", "Punctuation, Close"},
    {PB_NAME(PB_UNICODE_GENC_PUNCTUATION_INITIAL_QUOTE), "Pi", "Punctuation, Initial"},
    {PB_NAME(PB_UNICODE_GENC_PUNCTUATION_FINAL_QUOTE), "Pf", "Punctuation, Final"},
    {PB_NAME(PB_UNICODE_GENC_PUNCTUATION_OTHER), "Po", "Punctuation, Other"},
    {PB_NAME(PB_UNICODE_GENC_SYMBOL_MATH), "Sm", "Symbol, Math"},
    {PB_NAME(PB_UNICODE_GENC_SYMBOL_CURRENCY), "Sc", "Symbol, Currency"},
    {PB_NAME(PB_UNICODE_GENC_SYMBOL_MODIFIER), "Sk", "Symbol, Modifier"},
    {PB_NAME(PB_UNICODE_GENC_SYMBOL_OTHER), "So", "Symbol, Other"},
    {PB_NAME(PB_UNICODE_GENC_SEPARATOR_SPACE), "Zs", "Separator, Space"},
    {PB_NAME(PB_UNICODE_GENC_SEPARATOR_LINE), "Zl", "Separator, Line"},
    {PB_NAME(PB_UNICODE_GENC_SEPARATOR_PARAGRAPH), "Zp", "Separator, Paragraph"},
    {PB_NAME(PB_UNICODE_GENC_OTHER_CONTROL), "Cc", "Other, Control"},
    {PB_NAME(PB_UNICODE_GENC_OTHER_FORMAT), "Cf", "Other, Format"},
    {PB_NAME(PB_UNICODE_GENC_OTHER_SURROGATE), "Cs", "Other, Surrogate"},
    {PB_NAME(PB_UNICODE_GENC_OTHER_PRIVATE_USE), "Co", "Other, Private Use"},
};
// A row misplaced or left out in the middle would give the categories after it the wrong names, so
// it stops the build. A category added at the end needs its row too, as only existing rows are
// compared.
static_assert(pb::isIndexedByValue(categories));

const Category& category(int64_t genc) {
    // This check is what bounds the index below, given a row for each valid value.
    PB_ASSERT_AS(PB_UNICODE_GENC_OK(genc), "PB_UNICODE_GENC_OK( genc )");
    return categories[genc];
}

}  // namespace

PB_NEW(PbString) pbUnicodeGencAbbreviation(int64_t genc) {
    return pb::string(category(genc).abbreviation);
}

PB_NEW(PbString) pbUnicodeGencDescription(int64_t genc) {
    return pb::string(category(genc).description);
}

PB_NEW(PbString) pbUnicodeGencSymName(int64_t genc) {
    return pb::string(category(genc).constant.text);
}

int64_t pbUnicodeGencFromAbbreviation(PbString* abbreviation) {
    // "Lu" gives 1 and "lu" gives -1. "Cn" gives 0, so the result must be compared with -1 and not
    // taken as true or false.
    return pb::findName(abbreviation, pbStringEqualsCstr, categories, &Category::abbreviation);
}

int64_t pbUnicodeGencFromAbbreviationCaseFold(PbString* abbreviation) {
    // No two abbreviations differ only in case, so folding cannot make the first match hide
    // another.
    return pb::findName(abbreviation, pbStringEqualsCaseFoldCstr, categories, &Category::abbreviation);
}
