/*
 * Checks the Unicode normalizer against conformance data, against Python and against itself. A
 * small wrapper writes text, reads what is ready and flushes the rest, so that a text written at
 * once can be compared with the same text written a character at a time. Further tests pin down
 * what is held back until a flush, how surrogates and long runs of marks behave, and which parts
 * of a string the range functions write. The conformance test uses one wrapper for many texts, so
 * a flush and a full read must leave nothing behind.
 */
#include <pb/pb_unicode_normalizer.h>

#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "pb/unicode/data_file.hpp"
#include "support/abort.hpp"

namespace {

constexpr int64_t nfc = PB_UNICODE_NORMAL_FORM_C;
constexpr int64_t nfd = PB_UNICODE_NORMAL_FORM_D;
constexpr int64_t nfkc = PB_UNICODE_NORMAL_FORM_KC;
constexpr int64_t nfkd = PB_UNICODE_NORMAL_FORM_KD;

class Normalizer {
public:
    explicit Normalizer(int64_t form) : normalizer_(pbUnicodeNormalizerCreate(form)) {}

    operator PbUnicodeNormalizer*() const { return normalizer_; }

    Normalizer& write(std::u32string_view text) {
        pbUnicodeNormalizerWriteChars(normalizer_, text.data(), std::ssize(text));
        return *this;
    }

    /// Writes a character at a time, and returns what becomes readable on the way.
    std::u32string trickle(std::u32string_view text) {
        // Reading after each write until nothing is left catches output that appears too early,
        // since what has been read can no longer change.
        std::u32string result;
        for (const PbChar ch : text) {
            pbUnicodeNormalizerWriteChar(normalizer_, ch);
            for (PbChar next = 0; pbUnicodeNormalizerReadChars(normalizer_, &next, 1) == 1;) {
                result += next;
            }
        }
        return result;
    }

    std::u32string read(int64_t maxLength = -1) {
        Ref text = pbStringCreate();
        pbUnicodeNormalizerRead(normalizer_, text.slot(), maxLength);
        return std::u32string(pb::chars(text));
    }

    // The flush gives out the characters held back, and the read without a limit collects them.
    std::u32string finish() {
        pbUnicodeNormalizerFlush(normalizer_);
        return read();
    }

private:
    Ref<PbUnicodeNormalizer> normalizer_;
};

// What a character normalises to never changes, so the file of an earlier version of Unicode serves.
TEST(Normalizer, PassesTheConformanceTest) {
    const auto rows = test::readDataFile("bzcat /usr/share/unicode/NormalizationTest.txt.bz2");
    // A command that prints little would otherwise let the loops pass with next to nothing tested.
    ASSERT_GT(rows.size(), 19'000U);

    // For each of a row's five columns, the column that it must turn into.
    const std::pair<int64_t, std::array<int, 5>> expectations[] = {
        {nfc, {1, 1, 1, 3, 3}}, {nfd, {2, 2, 2, 4, 4}}, {nfkc, {3, 3, 3, 3, 3}}, {nfkd, {4, 4, 4, 4, 4}}};
    for (const auto& [form, resultColumns] : expectations) {
        Normalizer normalizer(form);
        for (const test::Fields& row : rows) {
            for (size_t column = 0; column < resultColumns.size(); ++column) {
                if (std::count(row.begin(), row.begin() + column, row[column]) > 0) {
                    continue;  // Most rows repeat a text, and with it the result.
                }
                const std::u32string source = test::parseCharacters(row[column]);
                // In form C the first three columns must give column 1 and the last two column 3,
                // counted from 0.
                const std::u32string expected = test::parseCharacters(row[resultColumns[column]]);
                ASSERT_EQ(normalizer.write(source).finish(), expected) << row[column] << " in form " << form;
                const std::u32string early = normalizer.trickle(source);
                ASSERT_EQ(early + normalizer.finish(), expected) << row[column] << " in form " << form;
            }
        }
    }
}

TEST(Normalizer, HowTheTextIsCutIntoWritesChangesNothing) {
    // The alphabet mixes letters that take marks, the marks, Hangul parts, both halves of a
    // surrogate pair and a value beyond the last character. The repeated a and e make joins more
    // frequent.
    constexpr std::u32string_view alphabet =
        U"aaaeee<\u00E9\u1EA5\u4E00\u212B\uFB01\u0301\u0316\u0338\u0344\u09C7\u09BE\u1100\u1161\u11A8\uAC00\uAC01"
        U"\xD83D\xDE00\U00016D63\U00016D67\U00016D68\x110000";
    std::mt19937 random(1);
    for (int round = 0; round < 20'000; ++round) {
        std::u32string text;
        std::generate_n(std::back_inserter(text), 12, [&] { return alphabet[random() % alphabet.size()]; });
        Normalizer whole(round % 4);
        Normalizer trickled(round % 4);
        // The amount ready before the flush must be the same too, not just the final text.
        ASSERT_EQ(whole.write(text).read(), trickled.trickle(text)) << testing::PrintToString(text);
        ASSERT_EQ(whole.finish(), trickled.finish()) << testing::PrintToString(text);
    }
}

TEST(Normalizer, HoldsBackWhatMayStillChange) {
    EXPECT_EQ(Normalizer(nfc).write(U"AB").read(), U"");
    // Form C holds back the last two letters here, form D only the last, so AB gives nothing in C
    // and A in D.
    EXPECT_EQ(Normalizer(nfc).write(U"ABC").read(), U"A");
    EXPECT_EQ(Normalizer(nfd).write(U"AB").read(), U"A");

    Normalizer normalizer(nfc);
    EXPECT_EQ(normalizer.write(U"abcde").read(1), U"a");
    // Of the five letters a is read, and d and e are held back, which leaves b and c.
    EXPECT_EQ(pbUnicodeNormalizerReadable(normalizer), 2);
    EXPECT_EQ(normalizer.finish(), U"bcde");
    EXPECT_EQ(normalizer.write(U"\u0301").finish(), U"\u0301");

    // Clearing drops the held high surrogate as well, so the low one written next stays alone.
    pbUnicodeNormalizerClear(normalizer.write(U"abcde\xD83D"));
    EXPECT_EQ(normalizer.write(U"\xDE00\u0301").finish(), U"\xDE00\u0301");
}

/// A pair of surrogates is the character that it stands for. Nothing joins across a surrogate alone, which stays, nor
/// across a value beyond U+10FFFF, which no text can hold.
TEST(Normalizer, JoinsPairsOfSurrogatesAndNothingElseAcrossOne) {
    // In the last case 0x110000 is dropped from the result and still keeps the e and the acute
    // accent apart.
    const std::pair<std::u32string_view, std::u32string_view> cases[] = {
        {U"\xD83D\xDE00", U"\U0001F600"},     {U"\xD800\xD83D\xDE00", U"\xD800\U0001F600"},
        {U"\xDE00\xD83D", U"\xDE00\xD83D"},   {U"\xD83Dxyz\xDE00", U"\xD83Dxyz\xDE00"},
        {U"a\xD800\u0301", U"a\xD800\u0301"}, {U"e\u0301\xDC00\u0316\u0301", U"\u00E9\xDC00\u0316\u0301"},
        {U"e\x110000\u0301", U"e\u0301"},
    };
    for (const auto& [source, expected] : cases) {
        EXPECT_EQ(Normalizer(nfc).write(source).finish(), expected) << testing::PrintToString(std::u32string(source));
    }
}

// Python keeps a surrogate alone as a character of class 0 that composes with nothing.
TEST(Normalizer, KeepsASurrogateAloneAsPythonDoes) {
    const auto rows =
        test::readDataFile("python3 $VORNIXAD_SOURCE_DIR/tests/pb/unicode/fixtures/python_normalization.py");
    ASSERT_EQ(rows.size(), 5'000U);
    const std::pair<int64_t, size_t> columns[] = {{nfc, 1}, {nfd, 2}, {nfkc, 3}, {nfkd, 4}};
    for (const test::Fields& row : rows) {
        const std::u32string source = test::parseCharacters(row[0]);
        for (const auto& [form, column] : columns) {
            ASSERT_EQ(Normalizer(form).write(source).finish(), test::parseCharacters(row[column]))
                << row[0] << " in form " << form;
        }
    }
}

TEST(Normalizer, PassesALongRunOfMarksOnInPieces) {
    // The letter, 4094 marks and the acute accent make 4096 characters, and the accent still
    // reaches the a. With one more mark below it comes too late and stays at the end.
    const std::u32string below(4094, 0x0316);
    EXPECT_EQ(Normalizer(nfc).write(U"a" + below + U"\u0301").finish(), U"\u00E1" + below);
    EXPECT_EQ(Normalizer(nfc).write(U"a" + below + U"\u0316\u0301").finish(), U"a" + below + U"\u0316\u0301");

    // Reordering has the same limit: the mark below moves in front of 4094 marks above, but not in
    // front of 4095.
    const std::u32string above(4094, 0x0301);
    EXPECT_EQ(Normalizer(nfd).write(U"a" + above + U"\u0316").finish(), U"a\u0316" + above);
    EXPECT_EQ(Normalizer(nfd).write(U"a" + above + U"\u0301\u0316").finish(), U"a" + above + U"\u0301\u0316");

    const std::u32string endless(100'000, 0x0301);
    // At most 4095 of the 100,000 marks may still be held back.
    EXPECT_GT(Normalizer(nfc).write(endless).read().size(), endless.size() - 4096);
}

TEST(Normalizer, WritesRangesOfAString) {
    const Ref source = pb::string(U"aexy\u0301z");
    Normalizer normalizer(nfc);
    // The outer write leaves out xy and gives a, e, the accent and z. Then come x, the leading a,
    // and the trailing accent and z, so the accent joins once with e and once with a.
    pbUnicodeNormalizerWriteOuter(normalizer, source, 2, 2);
    pbUnicodeNormalizerWriteInner(normalizer, source, 2, 1);
    pbUnicodeNormalizerWriteLeading(normalizer, source, 1);
    pbUnicodeNormalizerWriteTrailing(normalizer, source, 2);
    EXPECT_EQ(normalizer.finish(), U"a\u00E9zx\u00E1z");
    // 2 + 5 is 7, past the length of 6.
    EXPECT_ABORT(pbUnicodeNormalizerWriteOuter(normalizer, source, 2, 5), "offset + count <= pbStringLength( src )");
}

TEST(NormalForm, IsStoredByName) {
    const Ref name = pbUnicodeNormalFormToString(nfd);
    EXPECT_EQ(pb::utf8(name), "PB_UNICODE_NORMAL_FORM_D");
    EXPECT_EQ(pbUnicodeNormalFormFromString(name), nfd);
    EXPECT_EQ(pbUnicodeNormalFormFromString(pb::string("NFD")), -1);
}

}  // namespace
