/*
 * Checks JSON values by themselves: the grammar of numbers, their reading as integer or real,
 * changes to objects and arrays, and locations. The changing functions take a slot and replace the
 * value in it, so other references keep what they had.
 */
#include <pb/pb_json_value.h>

#include <pb/pb_location.h>

#include "json.hpp"
#include "support/abort.hpp"

using test::packedJson;
using test::parseJson;

namespace {

TEST(JsonValue, NumbersFollowTheGrammar) {
    for (const char* text : {"0", "-0", "10", "0.5", "1E+3", "-2.5e-3"}) {
        EXPECT_TRUE(pbJsonValidateNumber(pb::string(text))) << text;
    }
    // The last one is a digit in Unicode, but not one of the ten that JSON knows.
    for (const char* text : {"", "-", "01", "1.", ".5", "+1", "1e", "1e+", "1 ", "1,5", "\u0661"}) {
        EXPECT_FALSE(pbJsonValidateNumber(pb::string(text))) << text;
    }
}

TEST(JsonValue, ANumberIsAnIntegerARealBothOrNeither) {
    // A parsed 12 reads both ways, but one created as an integer is no real. The number with
    // twenty digits is beyond 64 bits and is left as a real. The form 1E+3 is neither, though it
    // keeps its text.
    const std::tuple<Ref<PbJsonValue>, const char*, std::optional<int64_t>, std::optional<double>> cases[] = {
        {parseJson("12"), "12", 12, 12.0},
        {parseJson("2.50"), "2.50", {}, 2.5},
        {parseJson("1E+3"), "1E+3", {}, {}},
        {parseJson("10000000000000000000"), "10000000000000000000", {}, 1e19},
        {pbJsonValueCreateInt(-12), "-12", -12, {}},
        {pbJsonValueCreateReal(-0.25), "-0.250000", {}, -0.25},
    };
    for (const auto& [value, text, integer, real] : cases) {
        EXPECT_EQ(packedJson(value), text);
        EXPECT_EQ(pbJsonValueIsInt(value) ? std::optional(pbJsonValueInt(value)) : std::nullopt, integer) << text;
        EXPECT_EQ(pbJsonValueIsReal(value) ? std::optional(pbJsonValueReal(value)) : std::nullopt, real) << text;
    }
}

TEST(JsonValue, ObjectsKeepOneMemberForEachNameInOrder) {
    const Ref original = parseJson(R"({"b":1,"c":2})");
    Ref object = original;
    pbJsonValueObjectSetMember(object.slot(), pb::string("a"), parseJson("3"));
    pbJsonValueObjectSetMember(object.slot(), pb::string("a"), parseJson("4"));
    pbJsonValueObjectDelMember(object.slot(), pb::string("c"));
    // The object becomes a member of itself as it was before, {"a":4,"b":1}, so no cycle arises.
    pbJsonValueObjectSetMemberValueAt(object.slot(), 1, object);

    EXPECT_EQ(packedJson(object), R"({"a":4,"b":{"a":4,"b":1}})");
    EXPECT_EQ(packedJson(original), R"({"b":1,"c":2})");
    EXPECT_EQ(Ref(pbJsonValueObjectMember(object, pb::string("c"))), nullptr);
}

TEST(JsonValue, AnArrayCanTakeItsOwnFormerValue) {
    Ref array = parseJson("[1,2]");
    // The array goes from [2] to [2,[2]], then to [[2,[2]],2,[2]], and null replaces the 2 in the
    // middle.
    pbJsonValueArrayDelAt(array.slot(), 0);
    pbJsonValueArrayAppend(array.slot(), array);
    pbJsonValueArrayPrepend(array.slot(), array);
    pbJsonValueArraySetAt(array.slot(), 1, parseJson("null"));
    EXPECT_EQ(packedJson(array), "[[2,[2]],null,[2]]");
}

TEST(JsonValue, ANewTypeKeepsTheLocationUnlessItIsAConstant) {
    Ref value = parseJson("12", PB___JSON_FLAG_DECODE_LOCATIONS);
    pbJsonValueSetNumber(value.slot(), pb::string("1e1"));
    EXPECT_FALSE(pbJsonValueIsInt(value));
    pbJsonValueSetArray(value.slot());
    EXPECT_EQ(packedJson(value), "[]");
    EXPECT_TRUE(pbJsonValueHasLocation(value));

    pbJsonValueSetNull(value.slot());
    // Setting a location on a null must not show in another null created later.
    pbJsonValueSetLocation(value.slot(), Ref(pbLocationCreate()));
    EXPECT_FALSE(pbJsonValueHasLocation(Ref(pbJsonValueCreateNull())));
}

TEST(JsonValue, MisuseAborts) {
    // The expected text is the condition that was violated, so a changed check needs a change
    // here.
    EXPECT_ABORT(pbJsonValueObjectMembersLength(parseJson("[]")), "val->type == PB_JSON_TYPE_OBJECT");
    EXPECT_ABORT(pbJsonValueInt(parseJson("0.5")), "val->valueIsInt");
}

}  // namespace
