/*
 * Checks text formatting and its inverse, the decoding of numbers and truth values, against fixed
 * tables and random input. Formatting is reached through the variadic export, the C++ wrapper or
 * the encoders directly, and the resulting string is compared as UTF-8. Decoders share one
 * table-driven check that looks at success, stored value and characters consumed. The random tests
 * use fixed seeds, so a failure repeats, and take expected values from the standard library.
 * Malformed formats and out-of-range arguments are expected to abort.
 */
#include <pb/pb_format.h>

#include <pb/pb_boxed.h>
#include <pb/pb_mem.h>
#include <pb/cxx/format.hpp>
#include <pb/cxx/string.hpp>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>

#include "support/abort.hpp"

namespace {

/// The variadic export itself, which also takes what pb::format would refuse.
std::string formatted(const char* format, auto... args) {
    // The -1 means that the format runs up to its terminating null. The arguments are passed on
    // unconverted, so integers must already be 64 bits wide, hence the L suffixes in the calls.
    return pb::utf8(Ref(pbStringCreateFromFormatCstr(format, -1, args...)));
}

// A precision of -1 selects the default of six digits: -0.5 gives "-0.500000".
std::string real(double value, int64_t base, int64_t precision) {
    return pb::utf8(Ref(pbFormatEncodeReal(value, base, 0, precision, 0)));
}

// One row of a decoding table. An empty value means that decoding must fail; consumed is checked
// in that case too, as decoders also report how far they got before failing.
template <class T, class Option>
struct Decoding {
    std::u32string_view text;
    Option option;
    std::optional<T> value;
    int64_t consumed;
};

// T and Option are deduced from the decoder alone. The type_identity_t keeps the braced table out
// of deduction, which would otherwise fail.
template <class T, class Option>
void expectDecodings(bool (*decode)(const PbChar*, int64_t, Option, T*, int64_t*),
                     std::type_identity_t<std::initializer_list<Decoding<T, Option>>> cases) {
    for (const auto& expected : cases) {
        SCOPED_TRACE(pb::utf8(pb::string(expected.text)));
        // Neither start value may survive a failure: the decoder has to store 0 over the 1, and no
        // row expects -1 characters consumed.
        T value = 1;
        int64_t consumed = -1;
        EXPECT_EQ(decode(expected.text.data(), std::ssize(expected.text), expected.option, &value, &consumed),
                  expected.value.has_value());
        EXPECT_EQ(value, expected.value.value_or(0));
        EXPECT_EQ(consumed, expected.consumed);
    }
}

TEST(Format, Integers) {
    // Where flags compete, "_" (no sign) beats "+", "+" beats a blank, and left alignment beats
    // zero padding. The width counts sign and prefix, so "%0+#6X" fills 255 up to "+0x0ff" with
    // one zero after the prefix. One "#" gives a mnemonic prefix, or "3:" for a base without one,
    // two give the numeric form and three give none; base 10 stays bare unless "'" is added. With
    // "A" the precision is the largest value expected and sets the digit count: 256 is 100 in base
    // 16, so 7 becomes "007".
    const std::tuple<const char*, int64_t, const char*> cases[] = {
        {"100%% of %i", -42, "100% of -42"},
        {"%_+i", -42, "42"},
        {"%+ i", 7, "+7"},
        {"% i", 7, " 7"},
        {"%5i", -42, "  -42"},
        {"%05i", -42, "-0042"},
        {"%-05i|", 42, "42   |"},
        {"%02!16i", 10, "0a"},
        {"%^#X", 255, "0XFF"},
        {"%##X", 255, "16:ff"},
        {"%###X", 255, "ff"},
        {"%0+#6X", 255, "+0x0ff"},
        {"%#!8X", 8, "0o10"},
        {"%#!3i", 5, "3:12"},
        {"%#i", 42, "42"},
        {"%'#i", 42, "0d42"},
        {"%'##i", 42, "10:42"},
        {"%_i", PB_INT_MIN, "9223372036854775808"},
        {"%3 i", 1, "  1"},
        {"%-.999A", 7, "007"},
        {"%#.256!16A", 7, "0x007"},
        {"%A", 5, "0000000000000000005"},
    };
    for (const auto& [format, value, expected] : cases) {
        EXPECT_EQ(formatted(format, value), expected) << format;
    }
}

TEST(Format, OtherConversions) {
    EXPECT_EQ(pb::utf8(pb::format("%b|%^6b|%-3c|%3c", false, true, U'€', 'x')), "false|  TRUE|€  |  x");
    EXPECT_EQ(pb::utf8(pb::format("%r|%.0r|%08.2r|%#.2!2r", 2.5, 2.5, -2.999, 2.75)), "2.500000|2|-0002.99|0b10.11");
    // Width, maximum and base come from the arguments, in that order and ahead of the value. The
    // maximum 99 is 63 in base 16 and asks for two digits, but the width of 4 wins and is filled
    // with zeros.
    EXPECT_EQ(pb::utf8(pb::format("%*.*!*A", 4, 99, 16, 11)), "000b");
    // For "m" the width is a repeat count and the precision a character code, with tab as the
    // default: 46 is the full stop, printed three times. The last two conversions add nothing.
    EXPECT_EQ(pb::utf8(pb::format("%2m%3.46m%m%#%")), "\t\t...");

    const Ref text = pb::string("abcdef");
    // The precision cuts the text to "abc" before the width pads it to five.
    EXPECT_EQ(pb::utf8(pb::format("%5.3s|%-*o|", text, 7, text)), "  abc|abcdef |");
    // The length given to "%lC" counts bytes, not characters: "n" takes one and "é" two, so 3
    // stops before the "!". A length of -1 reads up to the terminator.
    EXPECT_EQ(formatted("%lC|%.1lw|%lW", "né!", 3L, L"€uro", L"wide", -1L), "né|€|wide");
    // A null pointer still uses up its length argument. If the 5 were left unread, "%i" would
    // print it instead of the 6.
    EXPECT_EQ(formatted("%s|%#o|%lC|%i", nullptr, nullptr, nullptr, 5L, 6L), "null||null|6");
}

TEST(Format, TheTildeTakesOwnership) {
    const Ref text = pb::string("a");
    // The extra reference from pbStringRetain is the one that the format gives up, so text is
    // unshared again afterwards.
    EXPECT_EQ(pb::utf8(pb::format("%~s %~o", pbStringRetain(text), pbBoxedIntCreate(1))), "a 1");
    EXPECT_FALSE(pb::isShared(text.get()));
    EXPECT_EQ(formatted("%~lc", pbMemDupCstr("freed", -1)), "freed");
}

TEST(Format, AMalformedFormatAborts) {
    constexpr char noConversion[] = "A format string must contain at least a single conversion.";
    // An escaped "%%" does not count as a conversion. "%!16.2r" is refused for its order, since
    // the precision has to precede the base, as in "%#.2!2r".
    const std::pair<const char*, const char*> cases[] = {
        {"", noConversion},           {"100%%", noConversion},      {"abc%", "missing conversion"},
        {"%5", "missing conversion"}, {"%l", "invalid conversion"}, {"%!16.2r", "invalid conversion"},
    };
    for (const auto& [format, message] : cases) {
        EXPECT_ABORT_WITH_MESSAGE(formatted(format), message, "");
    }
    EXPECT_ABORT(formatted("%*i", -1L, 0L), "minWidth >= 0");
    EXPECT_ABORT(formatted("%!37i", 0L), "base <= 36");
    EXPECT_ABORT(formatted("%.3A", 7L), "value <= maximum");
}

TEST(Format, FlagsHaveANormalisedTextForm) {
    // Names and plain numbers can be mixed in the input. In the output ZEROPAD is gone because
    // left alignment overrules it, 0x20 has become its name, and the unknown bit 0x1000 is
    // dropped.
    const int64_t flags = pbFormatFlagsFromString(pb::string("PB_FORMAT_FLAG_ZEROPAD|PB_FORMAT_FLAG_LEFTALIGN|0x20"));
    EXPECT_EQ(pb::utf8(Ref(pbFormatFlagsToString(flags | 0x1000))),
              "PB_FORMAT_FLAG_LEFTALIGN|PB_FORMAT_FLAG_UPPERCASE");
}

TEST(Format, IntegersRoundTripThroughEveryBase) {
    std::mt19937_64 random(1);
    std::vector<int64_t> values = {0, 1, -1, PB_INT_MAX, PB_INT_MIN};
    for (int shift = 0; shift < 64; ++shift) {
        // The shift keeps the sign, so the values cover every magnitude in both directions, down
        // to 0 or -1 at a shift of 63.
        values.push_back(static_cast<int64_t>(random()) >> shift);
    }
    for (int base = 2; base <= 36; ++base) {
        for (const int64_t value : values) {
            // The longest text is PB_INT_MIN in base 2, a sign and 64 digits, which makes 65
            // characters.
            char digits[66];
            const std::string expected(digits, std::to_chars(digits, std::end(digits), value, base).ptr);
            ASSERT_EQ(pb::utf8(Ref(pbFormatEncodeInt(value, base, 0, 0))), expected);

            const Ref prefixed =
                pbFormatEncodeInt(value, base, 0, PB_FORMAT_FLAG_BASEMNEMONIC | PB_FORMAT_FLAG_UPPERCASE);
            int64_t decoded = 0;
            // No base is passed here, so the scan has to find it from the prefix, or take 10 where
            // there is none.
            ASSERT_TRUE(pbStringScanInt(prefixed, 0, -1, -1, &decoded, nullptr));
            ASSERT_EQ(decoded, value) << pb::utf8(prefixed);
        }
    }
}

TEST(Format, RealsAreTruncated) {
    // Rounding would give 123.456000. The digits are not the exact binary expansion either: the
    // double nearest to 0.3 lies slightly below it, yet the next line expects zeros throughout.
    EXPECT_EQ(real(123.456, 10, 6), "123.455999");
    EXPECT_EQ(real(0.3, 10, 20), "0.30000000000000000000");
    EXPECT_EQ(real(-0.5, 10, -1), "-0.500000");
    EXPECT_EQ(real(-0.0, 10, -1), "0.000000");
    EXPECT_EQ(real(0x1p40 + 0.5, 10, 6), "1099511627776.500000");
    // The largest double is 53 one bits followed by 971 zero bits, 1024 binary digits in all.
    EXPECT_EQ(real(std::numeric_limits<double>::max(), 2, 1), std::string(53, '1') + std::string(971, '0') + ".0");
    EXPECT_EQ(formatted("%+05r|%-4r|", -HUGE_VAL, std::nan("")), "  INF|NAN |");
}

// The base is checked before NaN and infinity are singled out, although their text does not depend
// on it.
TEST(Format, ARealOfAnyValueNeedsABase) {
    for (const double value : {std::nan(""), HUGE_VAL, 1.0}) {
        EXPECT_ABORT(real(value, 1, -1), "base >= 2");
        EXPECT_ABORT(real(value, 37, -1), "base <= 36");
    }
}

TEST(Format, AnyFiniteRealGivesOnlyDigitsOfItsBase) {
    std::mt19937_64 random(2);
    for (int round = 0; round < 4000; ++round) {
        // Every other value lies where the products outgrow a double.
        const double value = round % 2 == 0 ? std::bit_cast<double>(random() >> 1)
                                            : std::ldexp(static_cast<double>(random()), -(round % 80));
        // Random bit patterns include infinities and NaNs. Their sign bit has been shifted out, so
        // no minus sign can turn up in the text below.
        if (!std::isfinite(value)) {
            continue;
        }
        const int base = 2 + round % 35;
        const std::string text = real(value, base, 40);
        // The last argument limits the set to its first 1 + base characters, the point and the
        // digits of this base: ".01" for base 2.
        ASSERT_EQ(text.find_first_not_of(".0123456789abcdefghijklmnopqrstuvwxyz", 0, 1 + base), text.npos) << text;

        // Room for the 309 digits of the largest double and the terminator.
        char whole[320];
        // "%.0f" rounds, so the fraction has to go first: 2.7 would otherwise print as 3.
        std::snprintf(whole, sizeof whole, "%.0f", std::trunc(value));
        ASSERT_EQ(real(value, 10, 0), whole);
    }
}

TEST(Format, DecodesIntegers) {
    // Blanks around sign and digits are consumed, and decoding stops at the first character that
    // does not fit. A prefix is read only with base -1; with base 10, "0b101" is 0 with one
    // character consumed. The sign may stand on either side of the prefix, but not on both. "37:1"
    // has no valid base before the colon, so it decodes as the number 37. A digit that would
    // overflow is left unread, which is why the last row consumes 18 of 19 characters.
    expectDecodings(pbFormatTryDecodeIntChars, {
                                                   {U" +  12 ", 10, 12, 7},
                                                   {U"12abc", 10, 12, 2},
                                                   {U"0b101", 10, 0, 1},
                                                   {U"\u0664\u0662", 10, 42, 2},
                                                   {U"", 10, {}, 0},
                                                   {U"- ", 10, {}, 2},
                                                   {U"0x", -1, {}, 2},
                                                   {U"-0x-1", -1, {}, 3},
                                                   {U"0x -1F", -1, -31, 6},
                                                   {U"-16:1f", -1, -31, 6},
                                                   {U"37:1", -1, 37, 2},
                                                   {U"02:1", -1, 2, 2},
                                                   {U"1:0", -1, 1, 1},
                                                   {U"9223372036854775808", 10, 922337203685477580, 18},
                                               });
}

TEST(Format, DecodesReals) {
    // Comma and point both separate the fraction, and a second one ends the number. A lone point
    // counts as zero, and exponents are not read, so "1e3" ends after the 1. In base 16, ".8" is
    // 8/16, or 0.5.
    expectDecodings(pbFormatTryDecodeRealChars, {
                                                    {U"1,5 ", 10, 1.5, 4},
                                                    {U"-1.5.2", 10, -1.5, 4},
                                                    {U"0x.8", -1, 0.5, 4},
                                                    {U".", 10, 0.0, 1},
                                                    {U"1e3", 10, 1.0, 1},
                                                    {U" x", 10, {}, 1},
                                                });
}

/// All 309 digits of the largest double.
constexpr std::u32string_view largestDouble =
    U"1797693134862315708145274237317043567980705675258449965989174768031572607800285387605895586327668781"
    U"7154045895351438246423432132688946418276846754670353751698604991057655128207624549009038932894407586"
    U"8508455133942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184"
    U"124858368";

TEST(Format, DecodesDecimalRealsToTheNearestDouble) {
    const std::u32string beyondLargest(400, U'9');
    // This is -1e-401, far below half the smallest subnormal double, so the nearest double is
    // zero.
    const std::u32string belowSmallest = U"-0." + std::u32string(400, U'0') + U"1";
    expectDecodings(pbFormatTryDecodeRealChars, {
                                                    {U"1.722", 10, 1.722, 5},
                                                    {U"99999999999999999999", 10, 1e20, 20},
                                                    {largestDouble, 10, std::numeric_limits<double>::max(), 309},
                                                    {beyondLargest, 10, HUGE_VAL, 400},
                                                    {belowSmallest, 10, -0.0, 404},
                                                    {U"\u0661,\u0667\u0662\u0662", 10, 1.722, 5},
                                                    {U" - 0d 1.722 ", -1, -1.722, 12},
                                                    {U"10:2.675", -1, 2.675, 8},
                                                    {U"7.", 10, 7.0, 2},
                                                });
}

/// Expected values from the C library, whose conversion rounds correctly too.
TEST(Format, DecodesRandomDecimalRealsAsTheCLibraryDoes) {
    std::mt19937_64 random(5);
    // Returns between zero and most digits, so the result may be empty.
    const auto digits = [&](uint64_t most) {
        std::string text;
        for (uint64_t count = random() % (most + 1); count > 0; --count) {
            text += static_cast<char>('0' + random() % 10);
        }
        return text;
    };
    for (int round = 0; round < 5000; ++round) {
        const std::string whole = digits(25);
        // One fraction in eight starts with up to 329 zeros, to reach subnormal results and those
        // that vanish to zero.
        const std::string fraction = random() % 8 == 0 ? std::string(random() % 330, '0') + digits(20) : digits(25);
        const std::string text = (random() % 3 == 0 ? "-" : "") + (whole.empty() ? "0" : whole) + "." + fraction;
        const double expected = std::strtod(text.c_str(), nullptr);
        const std::u32string chars(text.begin(), text.end());
        double value = 0;
        ASSERT_TRUE(pbFormatTryDecodeRealChars(chars.data(), std::ssize(chars), 10, &value, nullptr));
        // Comparing bits also tells -0.0 from 0.0, which == would treat as equal.
        ASSERT_EQ(std::bit_cast<uint64_t>(value), std::bit_cast<uint64_t>(expected)) << text;
    }
}

TEST(Format, DecodesTruthValues) {
    // The option decides whether numbers count as truth values: "1" fails without it, while " 0x2"
    // is true with it because it is not zero. Words match in either case and may be followed by
    // other text, but "tru" is too short and consumes nothing.
    expectDecodings(pbFormatTryDecodeBoolChars, {
                                                    {U" FaLSE ", false, false, 7},
                                                    {U"trueish", false, true, 4},
                                                    {U"tru", false, {}, 0},
                                                    {U"1", false, {}, 0},
                                                    {U" 0x2", true, true, 4},
                                                    {U"0.0", true, false, 3},
                                                    {U" -yes", true, {}, 1},
                                                });
}

}  // namespace
