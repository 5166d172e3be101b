/*
 * Checks searching, comparing, splitting and number scanning on strings that stay unchanged.
 * Offsets and results count characters and not bytes, and -1 stands for "not found" in results,
 * for the whole range in searches from the right, and for no limit in splits. Splits return
 * vectors, which texts turns into standard strings for comparison.
 */
#include <pb/pb_string.h>

#include <pb/cxx/string.hpp>
#include <pb/cxx/vector.hpp>

#include "support/abort.hpp"

namespace {

using Texts = std::vector<std::string>;

// Takes the vector by value, so its reference lasts through the loop, and copies each piece into a
// string that outlives it.
Texts texts(Ref<PbVector> pieces) {
    Texts result;
    for (PbString* piece : pb::elements<PbString>(pieces)) {
        result.push_back(pb::utf8(piece));
    }
    return result;
}

TEST(StringSearch, FindsFromEitherSide) {
    const Ref text = pb::string("abcab");
    EXPECT_EQ(pbStringFindChar(text, 2, 'b'), 4);
    // An offset equal to the length is allowed and finds nothing.
    EXPECT_EQ(pbStringFindChar(text, 5, 'b'), -1);
    EXPECT_EQ(pbStringFindCstr(text, 1, "ab", -1), 3);
    EXPECT_EQ(pbStringFindWcstr(text, 4, L"bc", -1), -1);
    EXPECT_EQ(pbStringFindFromRight(text, -1, pb::string("ab")), 3);
    EXPECT_EQ(pbStringFindFromRightCstr(text, 5, "abcabc", -1), -1);

    // The offset is a place to try for a text, but the end of the range for a character.
    EXPECT_EQ(pbStringFindCharsFromRight(text, 1, U"b", 1), 1);
    // The range before offset 1 holds only the a at 0, so the b at 1 is left out; with offset 0
    // the range is empty.
    EXPECT_EQ(pbStringFindCharFromRight(text, 1, 'b'), -1);
    EXPECT_EQ(pbStringFindCharFromRight(text, 0, 'a'), -1);
    EXPECT_EQ(pbStringFindCharFromRight(text, -1, 'b'), 4);
}

TEST(StringSearch, ComparesWholesAndEnds) {
    const Ref text = pb::string("éé!");
    // The length counts bytes: each é takes two in UTF-8, so 2 + 2 + 1 = 5 ends before the
    // question mark.
    EXPECT_TRUE(pbStringEqualsCstr(text, "éé!?", 5));
    EXPECT_FALSE(pbStringEqualsChar(text, U'é'));
    EXPECT_TRUE(pbStringBeginsWithChar(text, U'é'));
    // An empty beginning always matches, and with length 0 the array may be null.
    EXPECT_TRUE(pbStringBeginsWithChars(text, nullptr, 0));
    EXPECT_TRUE(pbStringEndsWithWcstr(text, L"é!", -1));
    EXPECT_FALSE(pbStringEndsWith(text, pb::string("ééé!")));
    EXPECT_FALSE(pbStringIsBlank(text));
    EXPECT_TRUE(pbStringIsBlank(pb::string(U"\u00A0\u3000")));
}

TEST(StringSearch, ComparesFoldings) {
    // ß folds to ss, so it is longer than a folded S but sorts before st. The underscore sorts
    // before A because folding yields the small a, which has the higher code point.
    const std::tuple<const char*, const char*, int> cases[] = {
        {"straße", "STRASSE", 0}, {"abc", "ABD", -1}, {"ß", "S", 1}, {"ß", "st", -1}, {"_", "A", -1}, {"", "", 0},
    };
    for (const auto& [a, b, order] : cases) {
        EXPECT_EQ(pbStringCompareCaseFold(pb::string(a), pb::string(b)), order) << a;
        // Swapping the operands must flip the sign.
        EXPECT_EQ(pbStringCompareCaseFold(pb::string(b), pb::string(a)), -order) << a;
        EXPECT_EQ(pbStringEqualsCaseFoldCstr(pb::string(a), b, -1), order == 0) << a;
    }
}

TEST(StringSearch, SplitsAtASeparator) {
    // Separators are taken from the left without overlap, so a:::b leaves ":b". With a limit, the
    // last piece keeps the rest unsplit, and an empty text still gives one empty piece.
    const std::tuple<const char*, const char*, int64_t, Texts> cases[] = {
        {"", ",", -1, {""}},
        {",a,,b,", ",", -1, {"", "a", "", "b", ""}},
        {"a,b,c", ",", 2, {"a", "b,c"}},
        {"a,b", ",", 1, {"a,b"}},
        {"a:::b", "::", -1, {"a", ":b"}},
    };
    for (const auto& [text, separator, maxParts, pieces] : cases) {
        EXPECT_EQ(texts(pbStringSplitCstr(pb::string(text), separator, -1, maxParts)), pieces) << text;
    }
}

TEST(StringSearch, SplitsAtWhiteSpace) {
    // A run of white space separates once, and the ends give no pieces. When the limit is reached,
    // just one separating character is dropped: "a  b c " leaves " b c", with its second blank
    // kept and the end trimmed.
    const std::tuple<const char*, int64_t, Texts> cases[] = {
        {"  ", -1, {""}},
        {" a \t b\n", -1, {"a", "b"}},
        {"a  b c ", 2, {"a", " b c"}},
        {" a b ", 1, {"a b"}},
    };
    for (const auto& [text, maxParts, pieces] : cases) {
        EXPECT_EQ(texts(pbStringSplitWhitespace(pb::string(text), maxParts)), pieces) << text;
    }
}

TEST(StringSearch, ScansWithinAWindow) {
    const Ref text = pb::string("x1234");
    int64_t value = 0;
    int64_t consumed = 0;
    // The window of two characters at 1 holds "12", so scanning stops before the 3.
    EXPECT_TRUE(pbStringScanInt(text, 1, 2, 10, &value, &consumed));
    EXPECT_EQ(std::pair(value, consumed), std::pair(12L, 2L));
    // A count beyond the end is cut to what is there, here "34"; the outputs may be null.
    EXPECT_TRUE(pbStringScanInt(text, 3, PB_INT_MAX, 10, &value, nullptr));
    EXPECT_EQ(value, 34);
    EXPECT_FALSE(pbStringScanInt(text, 1, 0, 10, nullptr, nullptr));
}

TEST(StringSearch, MisuseAborts) {
    const Ref text = pb::string("abc");
    EXPECT_ABORT(pbStringFind(text, 0, pb::string("")), "subLength > 0");
    // Offset 3 would still be valid as the end of the text; 4 lies past it.
    EXPECT_ABORT(pbStringFindChar(text, 4, 'a'), "offset <= pbs->length");
    EXPECT_ABORT(texts(pbStringSplitChar(text, ',', 0)), "maxParts > 0");
}

}  // namespace
