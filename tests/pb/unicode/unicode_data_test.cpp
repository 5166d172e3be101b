/*
 * Compares the character tables with Python's data, with totals over the whole code space and with
 * chosen cases. Helpers bring the results of lookups into a comparable form: a missing string
 * becomes a word, a missing case mapping becomes the character itself, and a decomposition becomes
 * the text of a data file. The tally calls a property for every character and counts the results,
 * so the totals also catch entries that should not be there. Later tests look names up in both
 * directions and expect values out of range to abort.
 */
#include <pb/pb_unicode.h>
#include <pb/pb_unicode_cdmt.h>
#include <pb/pb_unicode_db.h>
#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <set>

#include "pb/unicode/data_file.hpp"
#include "support/abort.hpp"

namespace {

using CaseLookup = const PbChar* (*)(PbChar, int64_t*);

std::string text(Ref<PbString> string) {
    return string ? pb::utf8(string) : "(null)";
}

std::u32string mapped(CaseLookup lookup, PbChar ch) {
    int64_t count = -1;
    const PbChar* mapping = lookup(ch, &count);
    return mapping ? std::u32string(mapping, count) : std::u32string{ch};
}

/// As UnicodeData.txt writes it.
std::string decompositionField(PbChar ch) {
    int64_t length = -1;
    int64_t type = -1;
    const PbChar* mapping = pb___UnicodeCdmDbLookup(ch, &length, &type);
    // A canonical mapping has no tag, and text would write (null) for it, so only the types above
    // it ask for one.
    std::string field = type > PB_UNICODE_CDMT_CANONICAL ? text(pbUnicodeCdmtTag(type)) : "";
    for (const PbChar part : std::u32string_view(mapping, length)) {
        char number[16];
        // The space separates a number from what stands before it, so without a tag the first
        // number goes without: U+00E9 gives 0065 0301.
        std::snprintf(number, sizeof number, field.empty() ? "%04X" : " %04X", part);
        field += number;
    }
    return field;
}

/// How many characters give each result other than 0.
std::map<int64_t, int> tally(auto property) {
    std::map<int64_t, int> counts;
    // PB_CHAR_MAX itself is included. A bool result counts under 1, which is why callers look at
    // [true].
    for (PbChar ch = 0; ch <= PB_CHAR_MAX; ++ch) {
        if (const int64_t result = property(ch)) {
            ++counts[result];
        }
    }
    return counts;
}

std::map<int64_t, int> tallyLengths(CaseLookup lookup) {
    return tally([lookup](PbChar ch) {
        // A lookup that finds nothing has to set the count to 0. A -1 left standing would be
        // counted as a length and spoil the comparison.
        int64_t count = -1;
        lookup(ch, &count);
        return count;
    });
}

TEST(UnicodeData, AgreesWithPython) {
    const std::set<PbChar> changedSinceUnicode14 = {0x019B, 0x0264, 0x1171E};
    const auto rows = test::readDataFile("python3 $VORNIXAD_SOURCE_DIR/tests/pb/unicode/fixtures/python_properties.py");
    ASSERT_GT(rows.size(), 280'000U);
    for (const test::Fields& row : rows) {
        const PbChar ch = test::parseCharacters(row[0]).front();
        if (changedSinceUnicode14.contains(ch)) {
            continue;
        }
        ASSERT_EQ(text(pbUnicodeGencAbbreviation(pbUnicodeGenc(ch))), row[1]) << row[0];
        // stoi throws on an empty field, so the script has to print a number even for a character
        // without a digit value.
        ASSERT_EQ(pbUnicodeDecimalDigitValue(ch), std::stoi(row[2])) << row[0];
        ASSERT_EQ(pbUnicodeCccv(ch), std::stoi(row[3])) << row[0];
        // This field is empty for a character without a mapping. readDataFile keeps an empty field
        // in the middle of a line but loses one at its end, so this could not be the last column.
        ASSERT_EQ(decompositionField(ch), row[4]) << row[0];
        ASSERT_EQ(mapped(pb___UnicodeUpperCaseDbLookup, ch), test::parseCharacters(row[5])) << row[0];
        ASSERT_EQ(mapped(pb___UnicodeLowerCaseDbLookup, ch), test::parseCharacters(row[6])) << row[0];
        ASSERT_EQ(mapped(pb___UnicodeCaseFoldDbLookup, ch), test::parseCharacters(row[7])) << row[0];
    }
}

using Counts = std::map<int64_t, int>;

TEST(UnicodeData, HasTheTotalsOfUnicode16) {
    EXPECT_EQ(tallyLengths(pb___UnicodeUpperCaseDbLookup), (Counts{{1, 1450}, {2, 86}, {3, 16}}));
    EXPECT_EQ(tallyLengths(pb___UnicodeLowerCaseDbLookup), (Counts{{1, 1459}, {2, 1}}));
    EXPECT_EQ(tallyLengths(pb___UnicodeCaseFoldDbLookup), (Counts{{1, 1453}, {2, 88}, {3, 16}}));
    EXPECT_EQ(tally(pbUnicodeIsWhiteSpace)[true], 25);
    EXPECT_EQ(tally(pbUnicodeIsNlf)[true], 7);
    // 0 is a digit value too, hence the comparison with >= 0. The 44 are 22 ASCII characters, 0 to
    // 9 and A to F in both cases, and their 22 fullwidth forms.
    EXPECT_EQ(tally([](PbChar ch) { return pbUnicodeHexadecimalDigitValue(ch) >= 0; })[true], 44);
    EXPECT_EQ(tally([](PbChar ch) { return !pbUnicodeHasCccvSpacing(ch); })[true], 934);
    EXPECT_EQ(tally(pbUnicodeScript).size(), 170U);

    // Canonical mappings by their length, and the compatibility ones.
    const auto decompositionKind = [](PbChar ch) {
        int64_t length = 0;
        int64_t type = PB_UNICODE_CDMT_NONE;
        pb___UnicodeCdmDbLookup(ch, &length, &type);
        // The negated type keeps the compatibility mappings apart from the canonical lengths 1 and
        // 2.
        return type == PB_UNICODE_CDMT_CANONICAL ? length : -type;
    };
    const Counts kinds = tally(decompositionKind);
    EXPECT_EQ(kinds.at(1), 1035);
    EXPECT_EQ(kinds.at(2), 1046);
    // The 1035 and 1046 canonical mappings leave 3832 for the compatibility types.
    EXPECT_EQ(std::accumulate(kinds.begin(), kinds.end(), 0, [](int sum, auto kind) { return sum + kind.second; }),
              5913);

    std::set<PbChar> firsts;
    std::set<PbChar> seconds;
    // A pair counts only if it composes back to the same character, as e and the acute accent do
    // to U+00E9. The length is tested before the pair is read, because a character may have no
    // mapping or one of a single character. Each hit also records its two parts.
    const auto isPrimaryComposite = [&](PbChar ch) {
        int64_t length = 0;
        PbChar composite = 0;
        const PbChar* pair = pb___UnicodeCdmDbLookup(ch, &length, nullptr);
        if (length != 2 || !pb___UnicodeCompDbLookup(pair[0], pair[1], &composite) || composite != ch) {
            return false;
        }
        firsts.insert(pair[0]);
        seconds.insert(pair[1]);
        return true;
    };
    EXPECT_EQ(tally(isPrimaryComposite)[true], 961);
    // Both sets are filled as a side effect of the tally above, which therefore has to run before
    // these checks.
    EXPECT_EQ(firsts.size(), 391U);
    EXPECT_EQ(seconds.size(), 72U);
}

// Python's data is older, so it cannot speak for these.
TEST(UnicodeData, KnowsWhatIsNewInUnicode16) {
    const std::pair<PbChar, std::u32string_view> upper[] = {
        {0x1C8A, U"\u1C89"}, {0x0264, U"\uA7CB"}, {0x019B, U"\uA7DC"}, {0xA7DB, U"\uA7DA"}, {0x10D70, U"\U00010D50"}};
    for (const auto& [small, capital] : upper) {
        EXPECT_EQ(mapped(pb___UnicodeUpperCaseDbLookup, small), capital) << int64_t{small};
        EXPECT_EQ(mapped(pb___UnicodeLowerCaseDbLookup, capital.front()), std::u32string{small}) << int64_t{small};
    }
    EXPECT_EQ(pbUnicodeGenc(0x10D40), PB_UNICODE_GENC_NUMBER_DECIMAL_DIGIT);
    EXPECT_EQ(pbUnicodeDecimalDigitValue(0x10D40), 0);
    EXPECT_EQ(pbUnicodeScript(0x10D40), PB_UNICODE_SCRIPT_GARAY);
    EXPECT_EQ(pbUnicodeScript(0x105C0), PB_UNICODE_SCRIPT_TODHRI);
}

TEST(UnicodeData, ClassifiesCharacters) {
    const struct {
        bool (*test)(PbChar);
        std::u32string_view members;
        std::u32string_view others;
    } cases[] = {
        {pbUnicodeIsWhiteSpace, U"\t\v \u0085\u00A0\u1680\u200A\u2029\u3000", U"\b\x1C\u180E\u200B\uFEFF"},
        {pbUnicodeIsNlf, U"\n\v\f\r\u0085\u2028\u2029", U"\t \x1C"},
        {pbUnicodeIsLetter, U"A\u01C5\u4E00\u1C8A", U"0\u0301\u0378"},
        {pbUnicodeIsMark, U"\u0301\u0903\u20DD",
         U"\u4E00"
         "0"},
        {pbUnicodeIsNumber, U"0\u2160\u00B2", U"\u20DD_"},
        {pbUnicodeIsPunctuation, U"_-!", U"\u00B2+"},
        {pbUnicodeIsSymbol, U"+$\u00A9", U"! "},
        {pbUnicodeIsSeparator, U" \u2028\u2029", U"\u00A9\t"},
        {pbUnicodeIsOther, U"\t\u00AD\xD800\uE000\u0378\U0010FFFF", U"A\u2029"},
        {pbUnicodeHasCccvFixedPos, U"\u05B0\u0E38", U"\u094D\u0327"},
    };
    for (const auto& [test, members, others] : cases) {
        for (const PbChar ch : members) {
            EXPECT_TRUE(test(ch)) << int64_t{ch};
        }
        for (const PbChar ch : others) {
            EXPECT_FALSE(test(ch)) << int64_t{ch};
        }
    }
}

TEST(UnicodeData, WhatCountsAsADigitDependsOnTheBase) {
    // U+0663, the Arabic digit three, counts in base 10 but not in 16. The fullwidth f counts in
    // base 16, but the fullwidth A does not in 17, where the ASCII g is 16.
    const struct {
        PbChar ch;
        int64_t base;
        int64_t value;
    } cases[] = {
        {U'7', 8, 7},   {U'8', 8, -1},  {0x0663, 10, 3}, {0x0663, 16, -1}, {U'f', 16, 15},
        {U'g', 16, -1}, {U'g', 17, 16}, {U'Z', 36, 35},  {0xFF46, 16, 15}, {0xFF21, 17, -1},
    };
    for (const auto& [ch, base, value] : cases) {
        EXPECT_EQ(pbUnicodeBaseNDigitValue(ch, base), value) << int64_t{ch} << " in base " << base;
    }
}

TEST(UnicodeNames, ScriptsAreFoundByCharacterAndByName) {
    const std::pair<PbChar, const char*> cases[] = {
        {U'A', "Latin"},   {U'0', "Common"},         {0xE0100, "Inherited"},     {0x0378, "Unknown"},
        {0x16F00, "Miao"}, {0x1D800, "SignWriting"}, {0x11380, "Tulu_Tigalari"},
    };
    for (const auto& [ch, name] : cases) {
        EXPECT_EQ(text(pbUnicodeScriptName(pbUnicodeScript(ch))), name);
        // The name must lead back to the same value, even the name Unknown, which the unassigned
        // U+0378 gets.
        EXPECT_EQ(pbUnicodeScriptFromName(pb::string(name)), pbUnicodeScript(ch));
    }
    EXPECT_EQ(text(pbUnicodeScriptSymName(132)), "PB_UNICODE_SCRIPT_SIGNWRITING");
}

TEST(UnicodeNames, CaseMattersUnlessItIsFolded) {
    const struct {
        int64_t (*exact)(PbString*);
        int64_t (*folded)(PbString*);
        const char* name;
        int64_t value;
    } cases[] = {
        {pbUnicodeGencFromAbbreviation, pbUnicodeGencFromAbbreviationCaseFold, "lU", 1},
        {pbUnicodeScriptFromName, pbUnicodeScriptFromNameCaseFold, "old_italic", 38},
        {pbUnicodeScriptFromName, pbUnicodeScriptFromNameCaseFold, "old italic", -1},
        {pbUnicodeCdmtFromTag, pbUnicodeCdmtFromTagCaseFold, "<nobreak>", 3},
        {pbUnicodeCdmtFromTag, pbUnicodeCdmtFromTagCaseFold, "", -1},
    };
    // Folding evens out case and nothing else: old_italic is found, but old italic with a space is
    // not.
    for (const auto& [exact, folded, name, value] : cases) {
        EXPECT_EQ(exact(pb::string(name)), -1) << name;
        EXPECT_EQ(folded(pb::string(name)), value) << name;
    }
}

TEST(UnicodeNames, NotEveryValueHasEveryName) {
    EXPECT_EQ(text(pbUnicodeCccvDescription(230)), "Above");
    EXPECT_EQ(text(pbUnicodeCccvSymName(230)), "PB_UNICODE_CCCV_ABOVE");
    // Class 6 gets a description made from its number, but no symbolic name.
    EXPECT_EQ(text(pbUnicodeCccvDescription(6)), "Canonical Combining Class Value 6");
    EXPECT_EQ(text(pbUnicodeCccvSymName(6)), "(null)");
    EXPECT_EQ(text(pbUnicodeCdmtTag(PB_UNICODE_CDMT_CANONICAL)), "(null)");
}

// GoogleTest runs suites whose names end in DeathTest before the others.
TEST(UnicodeDeathTest, ValuesOutOfRangeAbort) {
    EXPECT_ABORT(pbUnicodeIsWhiteSpace(PB_CHAR_MAX + 1), "PB_CHAR_OK( ch )");
    // The valid A gets past the check of the first character, so that the second one causes the
    // abort.
    EXPECT_ABORT(pb___UnicodeCompDbLookup(U'A', PB_CHAR_MAX + 1, nullptr), "PB_CHAR_OK( ch2 )");
    EXPECT_ABORT(text(pbUnicodeGencDescription(-1)), "PB_UNICODE_GENC_OK( genc )");
    // 99 lies below 132, which has a name, and still stands for no script.
    EXPECT_ABORT(text(pbUnicodeScriptName(99)), "pbs");
}

}  // namespace
