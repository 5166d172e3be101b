/*
 * Checks the two naming rules, upper case and camel case, and the test for private names. Each
 * sample is tried with and without leave to contain the private marker, a triple underscore, which
 * sorts it into public, private or invalid.
 */
#include <pb/pb_name.h>

#include <pb/cxx/string.hpp>

#include "support/abort.hpp"

namespace {

using Names = std::initializer_list<const char*>;

void expectVerdicts(bool (*ok)(PbString*, bool), Names publicNames, Names privateNames, Names invalidNames) {
    const auto expect = [&](Names names, bool withoutMarker, bool withMarker) {
        for (const char* name : names) {
            EXPECT_EQ(ok(pb::string(name), false), withoutMarker) << name;
            EXPECT_EQ(ok(pb::string(name), true), withMarker) << name;
        }
    };
    expect(publicNames, true, true);
    expect(privateNames, false, true);
    expect(invalidNames, false, false);
}

TEST(Name, UpperCase) {
    expectVerdicts(pbNameUpperCaseOk, {"A", "PB_STRING", "UTF_8"}, {"PB___MAP_ENTRY", "A_B___1", "A___B___C"},
                   {"", "_A", "A_", "A___", "___A", "1A", "Ab", "A__B", "A____B", "A_B_C___D", "Ä"});
}

// Unlike in upper case, the marker may open a name here, but it may not occur twice and a capital
// has to follow it.
TEST(Name, CamelCase) {
    expectVerdicts(pbNameCamelCaseOk, {"a", "ipcFunctionTable", "utf8"}, {"ipc___Table", "vxaAdmin___Host", "___A"},
                   {"", "A", "1a", "_a", "a_B", "a___", "a___b", "a___1", "a____B", "aBC___D", "a___B___C"});
}

TEST(Name, PrivateMeansThatTheMarkerIsNeeded) {
    EXPECT_TRUE(pbNamePrivate(pb::string("PB___MAP")));
    EXPECT_FALSE(pbNamePrivate(pb::string("pbMap")));
    // "Map" fits neither rule, and the question requires a valid name.
    EXPECT_ABORT(pbNamePrivate(pb::string("Map")), "pbNameOk( pbs, PB_TRUE )");
}

}  // namespace
