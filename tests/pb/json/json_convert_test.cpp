/*
 * Converts JSON values to stores and back, and compares the packed text or the locations that come
 * out.
 */
#include <pb/pb_json_convert.h>

#include <pb/pb_location.h>
#include <pb/cxx/store.hpp>

#include <gtest/gtest.h>

#include <cmath>

#include "json.hpp"

using test::packedJson;
using test::parseJson;

namespace {

TEST(JsonConvert, AStoreGivesItsShapeAndTypes) {
    Ref list = pbStoreCreateArray();
    pbStoreAppendValueNull(list.slot());
    pbStoreAppendValueBool(list.slot(), true);
    pbStoreAppendValueReal(list.slot(), -2.5);
    // An infinite number has no form in JSON and becomes the string "INF".
    pbStoreAppendValueReal(list.slot(), HUGE_VAL);
    Ref store = pbStoreCreate();
    pb::put(store, "list", list);
    pb::put(store, "number", 5);
    pb::put(store, "text", pb::string("5"));
    EXPECT_EQ(packedJson(pbJsonConvertFromStore(store)),
              R"({"list":[null,true,-2.500000,"INF"],"number":5,"text":"5"})");
}

TEST(JsonConvert, WhatARoundTripChanges) {
    const std::string huge(400, '9');
    // Members whose names contain a space or "é", or are empty, are dropped, while the object that
    // held one remains. A number that is read neither as an integer nor as a real, such as 1E+3 or
    // 400 nines, comes back as a string with the same text. The number -0 loses its sign.
    const std::pair<std::string, std::string> cases[] = {
        {R"([[],{},null,false,-1,"true"])", R"([[],{},null,false,-1,"true"])"},
        {R"({"a b":1,"":2,"ok":{"é":3}})", R"({"ok":{}})"},
        {"[2.5,-0,1E+3]", R"([2.500000,0,"1E+3"])"},
        {"[1.910000,123.456000]", "[1.910000,123.456000]"},
        {"[" + huge + "]", "[\"" + huge + "\"]"},
    };
    for (const auto& [before, after] : cases) {
        EXPECT_EQ(packedJson(pbJsonConvertFromStore(Ref(pbJsonConvertToStore(parseJson(before))))), after);
    }
}

TEST(JsonConvert, LocationsCarryOverBothWays) {
    // The array opens on the second line, and its element follows two spaces on the third.
    const Ref store = pbJsonConvertToStore(parseJson("\n[\n  true]", PB___JSON_FLAG_DECODE_LOCATIONS));
    const Ref array = pbJsonConvertFromStore(store);
    EXPECT_EQ(pbLocationLine(Ref(pbJsonValueLocation(array))), 2);

    const Ref location = pbJsonValueLocation(Ref(pbJsonValueArrayAt(array, 0)));
    EXPECT_EQ(pbLocationLine(location), 3);
    EXPECT_EQ(pbLocationColumn(location), 3);
}

}  // namespace
