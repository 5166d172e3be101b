/*
 * Checks PbEnum, which binds upper-case names to non-negative numbers, parses text to a number and
 * writes a number as a name. Several names may share a number. Copies share the object until one
 * is changed, so earlier references keep the old bindings.
 */
#include <pb/pb_enum.h>

#include <gtest/gtest.h>

#include "containers.hpp"
#include "support/abort.hpp"

namespace {

using test::textOf;

TEST(Enum, ParsesNamesAndNamedNumbers) {
    Ref names = pbEnumCreate();
    pbEnumSetEnumerantCstr(names.slot(), "A", -1, 1);
    pbEnumSetEnumerantWcstr(names.slot(), L"ZERO", -1, 0);
    // Spaces around a name are ignored, but case counts. Numbers may be decimal or hexadecimal and
    // are accepted if some name has them; anything else gives -1.
    const std::pair<const char*, int64_t> cases[] = {
        {" A ", 1}, {"ZERO", 0}, {"1", 1}, {"0x1", 1}, {"a", -1}, {"2", -1}, {"1x", -1}, {"", -1},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(pbEnumParse(names, pb::string(text)), value) << text;
    }
    EXPECT_EQ(textOf(pbEnumEnumerantsVector(names)), "<A, ZERO>");
}

TEST(Enum, AValueIsWrittenAsItsLastNameUntilAnyOfItsNamesGoes) {
    Ref names = pbEnumCreate();
    pbEnumSetEnumerantCstr(names.slot(), "A", -1, 1);
    pbEnumSetEnumerantCstr(names.slot(), "B", -1, 1);
    const Ref before = names;

    // Takes away the name that came first, not the one that is written for 1. Still, 1 can no
    // longer be written, although B remains bound to it and parses.
    pbEnumSetEnumerantCstr(names.slot(), "A", -1, 2);
    EXPECT_FALSE(Ref(pbEnumGenerate(names, 1)));
    EXPECT_EQ(pbEnumEnumerantCstr(names, "B", -1), 1);
    EXPECT_EQ(pbEnumParse(names, pb::string("1")), 1);
    EXPECT_EQ(textOf(pbEnumGenerate(before, 1)), "B");
    EXPECT_EQ(pbEnumEnumerantCstr(before, "A", -1), 1);
}

TEST(Enum, DeletingAnUnboundNameMakesNoCopy) {
    Ref names = pbEnumCreate();
    pbEnumSetEnumerantCstr(names.slot(), "A", -1, 1);
    const Ref held = names;
    pbEnumDelEnumerantCstr(names.slot(), "B", -1);
    EXPECT_EQ(names.get(), held.get());
}

TEST(Enum, BadBindingsAbort) {
    Ref names = pbEnumCreate();
    EXPECT_ABORT(pbEnumSetEnumerantCstr(names.slot(), "a", -1, 1), "pbNameUpperCaseOk( name, PB_TRUE )");
    // Negative values are refused, which leaves -1 free to mean that parsing found nothing.
    EXPECT_ABORT(pbEnumSetEnumerantCstr(names.slot(), "A", -1, -1), "value >= 0");
    EXPECT_ABORT(pbEnumDelEnumerantCstr(names.slot(), "a", -1), "pbNameUpperCaseOk( name, PB_TRUE )");
    PbEnum* none = nullptr;
    EXPECT_ABORT(pbEnumDelEnumerantCstr(&none, "A", -1), "*en");
}

}  // namespace
