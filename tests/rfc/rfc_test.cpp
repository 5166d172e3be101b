/*
 * Checks base 64 and base 16 in both directions with known vectors and malformed text, and
 * compares the preparation of domain labels with Python's, which runs as a program for each label.
 */
#include <rfc/rfc.h>

#include <pb/cxx/buffer.hpp>
#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>

#include "support/command.hpp"

namespace {

std::optional<std::string> decode(const char* text, int64_t encoding) {
    const Ref bytes = rfcBaseTryDecodeString(pb::string(text), encoding);
    return bytes ? std::optional(std::string(pb::byteText(bytes))) : std::nullopt;
}

TEST(Base, VectorsOfRfc4648) {
    // The letter f is 0x66, in bits 01100110. The groups 011001 and 100000 are 25 and 32, hence Z
    // and g, and two padding signs fill up the four places.
    const struct {
        const char *bytes, *base64, *base16;
    } vectors[] = {
        {"", "", ""},
        {"f", "Zg==", "66"},
        {"fo", "Zm8=", "666F"},
        {"foo", "Zm9v", "666F6F"},
        {"foobar", "Zm9vYmFy", "666F6F626172"},
        {"\xFB\xFF", "+/8=", "FBFF"},
    };
    for (const auto& [bytes, base64, base16] : vectors) {
        EXPECT_EQ(pb::utf8(Ref(rfcBaseEncodeToString(pb::buffer(bytes), RFC_BASE_64))), base64);
        EXPECT_EQ(pb::utf8(Ref(rfcBaseEncodeToString(pb::buffer(bytes), RFC_BASE_16))), base16);
        EXPECT_EQ(decode(base64, RFC_BASE_64), bytes);
        EXPECT_EQ(decode(base16, RFC_BASE_16), bytes);
    }
    // Decoding is laxer than encoding: it skips line breaks and takes small hexadecimal letters.
    EXPECT_EQ(decode("Zm9v\r\nYmFy\n", RFC_BASE_64), "foobar");
    EXPECT_EQ(decode("666f", RFC_BASE_16), "fo");
}

TEST(Base, MalformedTextIsRefused) {
    // Missing padding, text after the padding and the minus sign of the URL alphabet are all
    // refused.
    for (const char* text : {"Zg", "Z===", "====", "Zg==Zg==", "Zm9-"}) {
        EXPECT_EQ(decode(text, RFC_BASE_64), std::nullopt) << text;
    }
    for (const char* text : {"6", "6G", "6=", "=="}) {
        EXPECT_EQ(decode(text, RFC_BASE_16), std::nullopt) << text;
    }
}

TEST(Nameprep, AgreesWithPython) {
    constexpr char script[] = R"(
import encodings.idna, sys
try: print(encodings.idna.nameprep(sys.argv[1]), end="")
except UnicodeError: print("refused", end=""))";
    for (const char* label : {"Bücher", "Straße", "ΣΊΣΥΦΟΣ", "a\u00ADb", "ＡＢ℡", "a\u0308", "\u05D0\u05D1", "\u05D0a",
                              "\u05D01", "a\uE000", "\u2028", "\uFDFA", "\u0221"}) {
        const Ref prepared = rfcStringprepProfileNameprep(pb::string(label), true);
        // Both sides say refused when there is no result, so refusals have to agree as well.
        EXPECT_EQ(prepared ? pb::utf8(prepared) : "refused", test::outputOf({"python3", "-c", script, label})) << label;
    }
    // With false, a character that Unicode 3.2 leaves unassigned, such as U+0221, is refused.
    EXPECT_FALSE(Ref(rfcStringprepProfileNameprep(pb::string("\u0221"), false)));
}

}  // namespace
