/*
 * Checks PbEnvironment, a set of variables ordered by name without regard to case, through its
 * conversions from and to NAME=value strings. Further tests cover lookups, merging, independence
 * from the runtime's environment, and saving to and restoring from a store.
 */
#include <pb/pb_environment.h>

#include <pb/pb_runtime.h>
#include <pb/pb_vector.h>
#include <pb/cxx/format.hpp>
#include <pb/cxx/store.hpp>
#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>

namespace {

Ref<PbEnvironment> environment(std::initializer_list<const char*> entries) {
    Ref strings = pbVectorCreate();
    for (const char* entry : entries) {
        pbVectorAppendStringCstr(strings.slot(), entry, -1);
    }
    return pbEnvironmentConvertFromStringVector(strings);
}

std::string text(PbEnvironment* envi) {
    return pb::utf8(pb::format("%~o", pbEnvironmentConvertToStringVector(envi)));
}

TEST(Environment, ReadsStrings) {
    EXPECT_EQ(text(environment({"b=2", "A=1", "a=3"})), "<a=3, b=2>");
    // An entry without an equals sign is dropped. Names lose their surrounding spaces but values
    // keep theirs, and an empty name is allowed and sorts first.
    EXPECT_EQ(text(environment({"X==1", "Y=", "skipped", " Z = z ", " =nameless"})), "<=nameless, X==1, Y=, Z= z >");
}

TEST(Environment, NamesIgnoreCaseAndKeepTheirLastSpelling) {
    Ref envi = environment({"Straße=1", "other=2"});
    // Case folding turns ß into ss, so this replaces the value and the spelling of the existing
    // variable instead of adding one.
    pbEnvironmentSetVariableCstr(envi.slot(), "STRASSE", -1, pb::string("3"));
    EXPECT_EQ(text(envi), "<other=2, STRASSE=3>");
    EXPECT_EQ(pb::utf8(Ref(pbEnvironmentVariableWcstr(envi, L"strasse", -1))), "3");

    pbEnvironmentDelVariableCstr(envi.slot(), "OTHER", -1);
    pbEnvironmentSetVariableValueAt(envi.slot(), 0, pb::string("4"));
    EXPECT_EQ(text(envi), "<STRASSE=4>");
    EXPECT_FALSE(pbEnvironmentHasVariableCstr(envi, "other", -1));
}

TEST(Environment, TakesVariablesFromAnother) {
    const Ref source = environment({"A=new", "c=3"});
    Ref envi = environment({"a=old", "b=2"});
    pbEnvironmentInclude(envi.slot(), source);
    pbEnvironmentInclude(envi.slot(), envi);
    EXPECT_EQ(text(envi), "<A=new, b=2, c=3>");

    // The source has no b, so copying it removes b here. Copying C finds c=3 and stores it under
    // the spelling asked for.
    pbEnvironmentCopyVariableCstr(envi.slot(), source, "b", -1);
    pbEnvironmentCopyVariableCstr(envi.slot(), source, "C", -1);
    pbEnvironmentDelVariableAt(envi.slot(), 0);
    EXPECT_EQ(text(envi), "<C=3>");
}

TEST(Environment, ChangesDoNotReachTheRuntimes) {
    Ref envi = pbRuntimeEnvironment();
    pbEnvironmentClearVariables(envi.slot());
    EXPECT_EQ(pbEnvironmentVariablesLength(envi), 0);
    // The expected value comes from the process, so HOME has to be set where the test runs.
    EXPECT_EQ(pb::utf8(Ref(pbEnvironmentVariableCstr(Ref(pbRuntimeEnvironment()), "HOME", -1))), std::getenv("HOME"));
}

TEST(Environment, RestoresWhatIsComplete) {
    Ref store = pbEnvironmentStore(environment({"Path=/bin", "empty="}));
    // Entries are stored under their position from 0, and empty sorts before Path, which makes
    // Path number 1.
    EXPECT_EQ(pb::utf8(pb::readText(pb::readStore(store, "1"), "name")), "Path");

    // This entry has a name but no value, and the plain one added below is not a store. Both are
    // passed over on restoring, whereas the empty value of the variable named empty counts as
    // present.
    Ref incomplete = pbStoreCreate();
    pb::put(incomplete, "name", pb::string("lost"));
    pb::put(store, "incomplete", incomplete);
    pb::put(store, "plain", 1);
    EXPECT_EQ(text(Ref(pbEnvironmentRestore(store))), "<empty=, Path=/bin>");
}

}  // namespace
