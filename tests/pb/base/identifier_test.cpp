/*
 * Checks that identifiers survive conversion to text and to bytes and back, and that both parsers
 * refuse malformed input. The two forms hold the same 32 characters, so one list of bad samples
 * serves both.
 */
#include <pb/pb_identifier.h>

#include <pb/cxx/buffer.hpp>
#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>

namespace {

const std::string valid = "0123456789ABCDEF0123456789ABCDEF";

TEST(Identifier, NewOnesDifferAndSurviveBothForms) {
    const Ref ident = pbIdentifierCreate();
    EXPECT_FALSE(pbIdentifierEquals(ident, Ref(pbIdentifierCreate())));

    const Ref text = pbIdentifierToString(ident);
    const Ref bytes = pbIdentifierBuffer(ident);
    EXPECT_EQ(pb::byteText(bytes), pb::utf8(text));
    EXPECT_TRUE(pbIdentifierEquals(ident, Ref(pbIdentifierTryCreateFromString(text))));
    EXPECT_TRUE(pbIdentifierEquals(ident, Ref(pbIdentifierTryCreateFromBuffer(bytes))));
}

TEST(Identifier, OnlyThirtyTwoUpperCaseDigitsAreAccepted) {
    EXPECT_TRUE(Ref(pbIdentifierTryCreateFromString(pb::string(valid))));
    // With 31 digits, the stem lacks one, so each suffix below puts a single bad character in the
    // last place.
    const std::string stem = valid.substr(1);
    for (const std::string& text :
         {std::string(), stem, valid + "0", stem + "a", stem + "G", stem + '\0', stem + "\xC1"}) {
        EXPECT_FALSE(Ref(pbIdentifierTryCreateFromString(pb::string(text)))) << text;
        EXPECT_FALSE(Ref(pbIdentifierTryCreateFromBuffer(pb::buffer(text)))) << text;
    }
    // These two bytes are an overlong UTF-8 form of "A" (0x41). A lenient decoder would see 32
    // valid digits.
    const std::string overlongA = "\xC1\x81";
    EXPECT_FALSE(Ref(pbIdentifierTryCreateFromBuffer(pb::buffer(stem + overlongA))));
}

}  // namespace
