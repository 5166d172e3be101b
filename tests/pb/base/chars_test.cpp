/*
 * Checks the conversions between UTF-32 characters and UTF-8, ASCII and wide strings, along with
 * the replacement of what a form cannot hold. The converters return the length they need even when
 * the destination is too short. The convert helper relies on this: it calls once without a
 * destination to measure and again to fill a string of that size. Valid UTF-8 is checked against
 * iconv, malformed input against tables.
 */
#include <pb/pb_chars.h>

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "support/abort.hpp"

using namespace std::literals;

namespace {

// The source parameter is kept out of deduction, so From comes from the function pointer and
// string literals convert to the view. Both calls have to report the same length.
template <class To, class From, class... Options>
std::basic_string<To> convert(int64_t (*function)(To*, int64_t, const From*, int64_t, Options...),
                              std::type_identity_t<std::basic_string_view<From>> src, Options... options) {
    std::basic_string<To> result(function(nullptr, 0, src.data(), std::ssize(src), options...), To{'#'});
    EXPECT_EQ(function(result.data(), std::ssize(result), src.data(), std::ssize(src), options...), std::ssize(result));
    return result;
}

std::string utf8ByIconv(std::u32string text) {
    // Four bytes per character is both the exact input size and the most UTF-8 can need, so one
    // size serves both counters. The unused rest is cut off afterwards.
    std::string bytes(4 * text.size(), '\0');
    char* in = reinterpret_cast<char*>(text.data());
    char* out = bytes.data();
    size_t inLeft = bytes.size();
    size_t outLeft = bytes.size();
    const iconv_t converter = iconv_open("UTF-8", "UTF-32LE");
    EXPECT_EQ(iconv(converter, &in, &inLeft, &out, &outLeft), 0U);
    iconv_close(converter);
    bytes.resize(bytes.size() - outLeft);
    return bytes;
}

TEST(Chars, Utf8AgreesWithIconvOnEveryScalarValue) {
    std::u32string all;
    // Steps from 0xD7FF straight to 0xE000, because surrogates are not scalar values and iconv
    // would reject them.
    for (PbChar ch = 0; ch <= PB_CHAR_MAX; ch = ch == 0xD7FF ? 0xE000 : ch + 1) {
        all += ch;
    }
    const std::string expected = utf8ByIconv(all);
    EXPECT_TRUE(convert(pbCharsConvertToUtf8, all, false) == expected);
    EXPECT_TRUE(convert(pbCharsConvertFromUtf8, expected) == all);
}

TEST(Chars, Utf8DecodingIsLenient) {
    // A sequence cut short gives one U+FFFD for the bytes it has, and so does a run of stray
    // continuation bytes. In ED A0 80 ED BF BF 80 80 the two encoded surrogates give three each
    // and the trailing run one, seven in total.
    const std::pair<std::string_view, std::u32string_view> cases[] = {
        {"a\xC3", U"a\uFFFD"},
        {"/a/b\xE2\x82", U"/a/b\uFFFD"},
        {"\xF0\x9F\x98", U"\uFFFD"},
        {"\xE2\x82\xAC\xF4\x8F", U"\u20AC\uFFFD"},
        {"\xC3(", U"\uFFFD("},
        {"\xE2\x82\xC3\xA9", U"\uFFFD\u00E9"},
        {"\x80\x80Z", U"\uFFFDZ"},
        {"\xF8\x88\x80\x80\x80\xFF", U"\uFFFD\uFFFD"},
        // Overlong forms, encoded surrogates and code points beyond U+10FFFF: the lead byte and each continuation
        // byte of the sequence it names are one invalid character each.
        {"\xF4\x90\x80\x80Z", U"\uFFFD\uFFFD\uFFFD\uFFFDZ"},
        {"\xF5\x80\x80\x80Z", U"\uFFFD\uFFFD\uFFFD\uFFFDZ"},
        {"..\xC0\xAF..\xC0\xAF"
         "etc",
         U"..\uFFFD\uFFFD..\uFFFD\uFFFD"
         "etc"},
        {"\xE0\x80\xAF\xF0\x80\x80\xAF", U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"x\xC0\x80y", U"x\uFFFD\uFFFDy"},
        {"\xED\xA0\x80\xED\xBF\xBF\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\xE0\x80x\xED\xA0y\xF0\x80", U"\uFFFD\uFFFDx\uFFFD\uFFFDy\uFFFD\uFFFD"},
        {"\xE0\xA0\x80\xED\x9F\xBF\xF4\x8F\xBF\xBF", U"\u0800\uD7FF\U0010FFFF"},
    };
    for (const auto& [bytes, chars] : cases) {
        EXPECT_EQ(convert(pbCharsConvertFromUtf8, bytes), chars) << testing::PrintToString(bytes);
    }
}

TEST(Chars, WhatAFormCannotHoldIsReplaced) {
    constexpr std::u32string_view odd = U"\0\u00E9\xD800\x110000"sv;
    EXPECT_EQ(convert(pbCharsConvertToAscii, odd, false), "\0\?\?\?"sv);
    EXPECT_EQ(convert(pbCharsConvertToUtf8, odd, false), "\0\xC3\xA9\xEF\xBF\xBD\xEF\xBF\xBD"sv);
    // No UTF-8 holds a surrogate, not even one of a pair.
    EXPECT_EQ(convert(pbCharsConvertToUtf8, U"\xD83D\xDE00\xDFFF\uD7FF\uE000", false),
              "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xED\x9F\xBF\xEE\x80\x80");
    // Wide strings keep a lone surrogate. The last NUL is the requested terminator, counted in the
    // length, while the one inside the text becomes U+FFFD.
    EXPECT_EQ(convert(pbCharsConvertToWcstr, odd, true), L"\uFFFD\u00E9\xD800\uFFFD\0"sv);
    EXPECT_EQ(convert(pbCharsConvertFromAscii, "a\xE9"), U"a\uFFFD");
    EXPECT_EQ(convert(pbCharsConvertFromWcstr, L"\0\x110000\xFFFFFFFF"sv), U"\0\uFFFD\uFFFD"sv);
    // The first three characters include a lone surrogate, which passes; 0x110000 does not.
    EXPECT_TRUE(pbCharsAllOk(odd.data(), 3));
    EXPECT_FALSE(pbCharsAllOk(odd.data(), 4));
}

TEST(Chars, AShortDestinationGetsAPrefixAndNoNul) {
    std::string dest = "#####";
    // The euro sign takes 3 bytes and the terminator 1, so 4 is returned although only 2 bytes
    // fit. The cut may fall inside a character.
    EXPECT_EQ(pbCharsConvertToUtf8(dest.data(), 2, U"\u20AC", 1, true), 4);
    EXPECT_EQ(dest, "\xE2\x82###");
    EXPECT_EQ(pbCharsConvertToAscii(dest.data(), 4, U"abcd", 4, true), 5);
    EXPECT_EQ(dest, "abcd#");
}

TEST(Chars, SanitizingJoinsPairsAndDropsTheRest) {
    EXPECT_EQ(convert(pbCharsSanitize, U"\xD83D\xD83D\xDE00\xDE00Z"), U"\U0001F600Z");
    // Halves separated by another character do not pair up, even if that character is itself
    // dropped, as 0x110000 is.
    EXPECT_EQ(convert(pbCharsSanitize, U"\xD83DZ\xDE00\xD83D\x110000\xDE00\xD83D"), U"Z");
}

TEST(Chars, MisuseAborts) {
    EXPECT_ABORT(pbCharsConvertFromUtf8(nullptr, 0, "", -2), "srcLength >= -1");
    // A null destination is accepted with length 0, which is how convert measures.
    EXPECT_ABORT(pbCharsConvertToAscii(nullptr, 1, U"a", 1, false), "destLength == 0 || dest");
}

}  // namespace
