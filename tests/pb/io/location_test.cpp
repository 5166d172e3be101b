/*
 * Checks how a location is shown as text, how its numbers are counted up, and how a parser's
 * location map turns a pointer into the text into line and column. The map tests compare the
 * joined locations of all positions.
 */
#include <pb/pb_parser_location_map.h>
#include <pb/cxx/path.hpp>

#include <gtest/gtest.h>

namespace {

std::string text(PbLocation* location) {
    return pb::utf8(Ref(pbLocationToString(location)));
}

/// The location of every position of the text, one after the other.
std::string positions(PbLocation* base, int64_t nlfFlags, std::u32string_view chars) {
    const Ref map = pbParserLocationMapCreate(base, nlfFlags, chars.data(), std::ssize(chars));
    std::string all;
    // The position behind the last character counts too, so n characters give n + 1 locations.
    for (size_t index = 0; index <= chars.size(); ++index) {
        all += text(Ref(pbParserLocationMapLookup(map, chars.data() + index)));
    }
    return all;
}

TEST(Location, ShowsWhatItKnows) {
    Ref location = pbLocationCreateWithPath(pb::path("/etc/hosts"));
    // A second reference to the same object: the setters below must leave it unchanged.
    const Ref original = location;
    pbLocationSetColumn(location.slot(), 7);
    // A column is not shown as long as there is no line.
    EXPECT_EQ(text(location), "/etc/hosts");
    pbLocationSetLine(location.slot(), 3);
    pbLocationSetDescription(location.slot(), pb::string("input"));
    EXPECT_EQ(text(location), "input:/etc/hosts(3,7)");
    pbLocationDelColumn(location.slot());
    pbLocationSetDescription(location.slot(), pb::string(""));
    EXPECT_EQ(text(location), "/etc/hosts(3)");
    EXPECT_EQ(text(original), "/etc/hosts");
}

TEST(Location, LosesANumberThatOverflows) {
    Ref location = pbLocationCreateWithLineOffsetAndColumn(nullptr, 4, 2);
    EXPECT_TRUE(pbLocationIncrementLine(location.slot(), 1));
    EXPECT_FALSE(pbLocationIncrementColumn(location.slot(), PB_INT_MAX - 1));
    EXPECT_FALSE(pbLocationIncrementColumn(location.slot(), 5));
    EXPECT_EQ(text(location), "(6)");
}

TEST(ParserLocationMap, GivesANewlineToTheLineThatItEnds) {
    EXPECT_EQ(positions(nullptr, PB_NLF_FLAG_LF, U""), "(1,1)");
    EXPECT_EQ(positions(nullptr, PB_NLF_FLAG_LF, U"ab\nc"), "(1,1)(1,2)(1,3)(2,1)(2,2)");
    EXPECT_EQ(positions(nullptr, PB_NLF_FLAG_LF, U"\n\n"), "(1,1)(2,1)(3,1)");
    EXPECT_EQ(positions(nullptr, PB_NLF_FLAG_CRLF, U"\r\r\n\r"), "(1,1)(1,2)(1,3)(2,1)(2,2)");
}

TEST(ParserLocationMap, StartsAtItsBase) {
    Ref base = pbLocationCreateWithDescription(pb::string(" in"));
    pbLocationSetLine(base.slot(), 10);
    pbLocationSetColumn(base.slot(), 5);
    // The base column counts only for the first line; after the newline, columns start at 1 again.
    EXPECT_EQ(positions(base, PB_NLF_FLAG_LF, U"a\n"), " in(10,5) in(10,6) in(11,1)");
}

}  // namespace
