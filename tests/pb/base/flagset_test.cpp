/*
 * Checks PbFlagset, which names single bits and converts between a set of bits and text such as
 * A|B, and the static name tables built on the same idea. Parsing is lenient and ignores what has
 * no name, while writing a bit without a name aborts. The tables have to be started before use and
 * stopped afterwards; the conversion functions defined by the macros work on the file's two shared
 * tables.
 */
#include <pb/pb_flagset.h>

#include <pb/cxx/names.hpp>

#include <gtest/gtest.h>

#include "containers.hpp"
#include "support/abort.hpp"

namespace {

using test::textOf;

Ref<PbFlagset> threeFlags() {
    Ref names = pbFlagsetCreate();
    pbFlagsetSetFlagCstr(names.slot(), "SIGN", -1, PB_INT_MIN);
    pbFlagsetSetFlagCstr(names.slot(), "B", -1, 4);
    pbFlagsetSetFlagWcstr(names.slot(), L"A", -1, 1);
    return names;
}

constexpr pb::Name letterNames[] = {{"A", 1}, {"B", 2}};
constinit pb::FlagTable letterFlags{letterNames};
constinit pb::EnumTable letters{letterNames};

// Keeps bit 1 and drops bit 2, so that the flag named B shows whether the defined functions
// normalize.
int64_t testFlagsNormalize(int64_t flags) {
    return flags & 1;
}
PB_DEFINE_NAMES(testFlagsFromString, testFlagsToString, testFlagsNormalize, letterFlags);

#define TEST_LETTER_OK(letter) ((letter) == 1 || (letter) == 2)
PB_DEFINE_CHECKED_NAMES(testLetterFromString, testLetterToString, letters, TEST_LETTER_OK, "TEST_LETTER_OK( ltr )");

TEST(Flagset, ParsesNamesAndNumbersAndPassesOverTheRest) {
    // Numbers are reduced to the named bits 1, 4 and the sign bit: 7 becomes 5, and -1 becomes the
    // three of them together. Unknown or empty parts add nothing, and neither does 4x.
    const std::pair<const char*, int64_t> cases[] = {
        {"B | A", 5}, {"A||C", 1}, {"7", 5}, {"0x4|A", 5}, {"-1", PB_INT_MIN | 5}, {"4x", 0}, {"", 0},
    };
    for (const auto& [text, flags] : cases) {
        EXPECT_EQ(pbFlagsetParse(threeFlags(), pb::string(text)), flags) << text;
    }
}

TEST(Flagset, WritesNamedBitsFromTheLowestUp) {
    const Ref all = threeFlags();
    Ref fewer = all;
    pbFlagsetDelFlagCstr(fewer.slot(), "C", -1);
    // Deleting a name that is not bound leaves the shared object in place.
    EXPECT_EQ(fewer.get(), all.get());
    pbFlagsetDelFlagCstr(fewer.slot(), "B", -1);
    EXPECT_EQ(textOf(pbFlagsetGenerate(all, PB_INT_MIN | 5)), "A|B|SIGN");
    EXPECT_EQ(textOf(pbFlagsetGenerate(all, 0)), "");
    EXPECT_EQ(textOf(pbFlagsetFlagsVector(fewer)), "<A, SIGN>");
    // With B deleted, bit 4 has no name left to write.
    EXPECT_ABORT(Ref(pbFlagsetGenerate(fewer, 4)), "name");
}

TEST(Flagset, ABitKeepsANameWhileAnyNameHasIt) {
    Ref names = pbFlagsetCreate();
    pbFlagsetSetFlagCstr(names.slot(), "A", -1, 1);
    pbFlagsetSetFlagCstr(names.slot(), "B", -1, 1);
    pbFlagsetSetFlagCstr(names.slot(), "C", -1, 4);
    EXPECT_EQ(textOf(pbFlagsetGenerate(names, 1)), "B");
    // B was set last and was the one written. Once it goes, the bit falls back to A and still
    // counts as named when parsing.
    pbFlagsetDelFlagCstr(names.slot(), "B", -1);
    EXPECT_EQ(pbFlagsetParse(names, pb::string("1")), 1);
    EXPECT_EQ(pbFlagsetParse(names, pb::string("-1")), 5);
    EXPECT_EQ(textOf(pbFlagsetGenerate(names, 5)), "A|C");
    // While the name set last stays, the bit keeps it, whichever other name goes.
    pbFlagsetSetFlagCstr(names.slot(), "B", -1, 1);
    pbFlagsetSetFlagCstr(names.slot(), "D", -1, 1);
    pbFlagsetDelFlagCstr(names.slot(), "A", -1);
    EXPECT_EQ(textOf(pbFlagsetGenerate(names, 1)), "D");
}

TEST(Flagset, ARenamedFlagLeavesItsOldBit) {
    Ref names = pbFlagsetCreate();
    pbFlagsetSetFlagCstr(names.slot(), "A", -1, 1);
    const Ref before = names;
    // Moving A to bit 2 leaves bit 1 without a name: it cannot be written, and parsing drops it.
    // The earlier reference keeps the old binding.
    pbFlagsetSetFlagCstr(names.slot(), "A", -1, 2);
    EXPECT_EQ(textOf(pbFlagsetGenerate(names, 2)), "A");
    EXPECT_ABORT(Ref(pbFlagsetGenerate(names, 3)), "name");
    EXPECT_EQ(pbFlagsetParse(names, pb::string("-1")), 2);
    EXPECT_EQ(pbFlagsetParse(names, pb::string("1")), 0);
    EXPECT_EQ(textOf(pbFlagsetGenerate(before, 1)), "A");
}

TEST(Flagset, AFlagIsOneBit) {
    Ref names = pbFlagsetCreate();
    // Zero has no bit set and 3 has two, so neither can be a flag.
    for (const int64_t value : {0, 3}) {
        EXPECT_ABORT(pbFlagsetSetFlagCstr(names.slot(), "A", -1, value), "value && pbIntBitHighest( value )");
    }
}

TEST(Flagset, ATableNamesEachFlagOnce) {
    constexpr pb::Name names[] = {{"A", 1}, {"B", 2}, {"A", 4}};
    pb::FlagTable table{names};
    // The duplicate is found when the table starts, not when it is constructed.
    EXPECT_ABORT(table.start(), "!has(");
}

TEST(Flagset, TablesReadOnlyATextThatIsThere) {
    constexpr pb::Name names[] = {{"A", 1}};
    pb::FlagTable flags{names};
    pb::EnumTable enumerants{names};
    flags.start();
    enumerants.start();
    EXPECT_ABORT(flags.parse(nullptr), "pbs");
    EXPECT_ABORT(enumerants.parse(nullptr), "pbs");
    flags.stop();
    enumerants.stop();
}

TEST(Flagset, DefinedNamesKeepWhatTheTypeHoldsAndCheckAnEnumerant) {
    letterFlags.start();
    letters.start();
    // A|B reads as 3, and normalizing leaves 1. Writing 3 drops B in the same way.
    EXPECT_EQ(testFlagsFromString(pb::string("A|B")), 1);
    EXPECT_EQ(textOf(testFlagsToString(3)), "A");
    EXPECT_EQ(testLetterFromString(pb::string("B")), 2);
    EXPECT_EQ(textOf(testLetterToString(1)), "A");
    // The value 3 fails the macro's check, and the abort shows the text given to the definition.
    EXPECT_ABORT(Ref(testLetterToString(3)), "TEST_LETTER_OK( ltr )");
    letterFlags.stop();
    letters.stop();
}

}  // namespace
