/*
 * Checks module names, module records, versions and the path of a module through the runtime. A
 * test builds its own module around a record, changes the record where needed, and passes it to
 * the compatibility check or registers and loads it. Registration comes before loading, and a
 * loaded module has to be unloaded before it can be registered again. Lists are compared through
 * their text form, such as "<pb, guest>".
 */
#include <pb/pb_module.h>

#include <pb/pb_runtime_modules.h>
#include <pb/pb_vector.h>
#include <pb/cxx/format.hpp>
#include <pb/cxx/module.hpp>
#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>

#include <functional>

#include "support/abort.hpp"
#include "support/runtime.hpp"

namespace {

template <class T>
std::string text(const Ref<T>& object) {
    return pb::utf8(pb::format("%o", object));
}

Ref<PbModuleVersion> version(const char* text) {
    return pbModuleVersionTryCreateFromCstr(text, -1);
}

/// A module that the test holds itself, compatible until it is changed.
struct Guest {
    PbModuleRecord record = pb::detail::describeRecord("guest", "A guest", "1.0", "pb", "");
    // The module points to the record beside it, so a copied Guest would still refer to the record
    // of the original.
    PbModule module = {.obj = PB_STATIC_OBJ(PB___OBJ_TYPE_MODULE), .moduleRecord = &record};
};

TEST(Module, NameRule) {
    for (const std::string& name : {std::string(32, 'a'), {"a"}, {"vxa_admin"}, {"a_1_b"}}) {
        EXPECT_TRUE(pbModuleNameOk(pb::string(name))) << name;
    }
    for (const std::string& name : {std::string(33, 'a'), {}, {"1abc"}, {"_a"}, {"a_"}, {"a__b"}, {"Ab"}, {"a/b"}}) {
        EXPECT_FALSE(pbModuleNameOk(pb::string(name))) << name;
    }
}

TEST(Module, Compatibility) {
    using Record = PbModuleRecord;
    // Clears the product fields and keeps format, name, description and version. The right-hand
    // side is built completely before the assignment, so it can read from the record it replaces.
    constexpr auto anonymize = [](Record& r) {
        r = {r.format, nullptr, nullptr,       -1,        -1, -1, nullptr, nullptr,
             nullptr,  r.name,  r.description, r.version, "", ""};
    };
    // Product fields may be left open, but only consistently: a record without a product may not
    // carry a version or vendor, and a release needs its minor version. The lists of dependencies
    // and extensions may be empty but not null, with exactly one blank between names.
    const struct {
        const char* what;
        bool compatible;
        std::function<void(Record&)> change;
    } cases[] = {
        {"this build", true, [](Record&) {}},
        {"no identity", true, anonymize},
        {"any release", true, [](Record& r) { r.productVersionRelease = -1; }},
        {"any build time", true, [](Record& r) { r.productBuildTime = nullptr; }},
        {"a version of no product", false, [&](Record& r) { anonymize(r), r.productVersionMajor = 4; }},
        {"a vendor of no product", false, [&](Record& r) { anonymize(r), r.productVendorName = "Drevisk"; }},
        {"a release of no minor version", false, [](Record& r) { r.productVersionMinor = -1; }},
        {"another release", false, [](Record& r) { ++r.productVersionRelease; }},
        {"another product", false, [](Record& r) { r.productName = "sibling"; }},
        {"another format", false, [](Record& r) { r.format = 3; }},
        {"a bad name", false, [](Record& r) { r.name = "Guest"; }},
        {"no description", false, [](Record& r) { r.description = nullptr; }},
        {"a bad version", false, [](Record& r) { r.version = "1"; }},
        {"a doubled space", false, [](Record& r) { r.deps = "a  b"; }},
        {"a leading space", false, [](Record& r) { r.exts = " a"; }},
        {"no extension list", false, [](Record& r) { r.exts = nullptr; }},
    };
    for (const auto& [what, compatible, change] : cases) {
        // A fresh guest for each case keeps one change from reaching the next.
        Guest guest;
        change(guest.record);
        EXPECT_EQ(pb___ModuleCheckCompatibility(&guest.module), compatible) << what;
    }
}

TEST(Module, ListsDependenciesAndExtensions) {
    Guest guest;
    guest.record.deps = "in cs";
    EXPECT_EQ(text(Ref(pbModuleDependenciesModuleNamesVector(&guest.module))), "<in, cs>");
    EXPECT_EQ(text(Ref(pbModuleExtensionsModuleNamesVector(&guest.module))), "<>");
    EXPECT_TRUE(pbModuleHasDependency(&guest.module, pb::string("cs")));
    // Whole names are compared, so "c" is not found inside "cs".
    EXPECT_FALSE(pbModuleHasDependency(&guest.module, pb::string("c")));
    EXPECT_FALSE(pbModuleHasExtension(&guest.module, pb::string("cs")));
}

TEST(Module, CanBeRegisteredAgainOnlyAfterUnloading) {
    Guest guest;
    // Startup reports success only if the guest cannot be looked up by name yet, so the load below
    // also shows that a module becomes visible after its startup.
    guest.module.startupFunc = [] { return !Ref(pbRuntimeModule(pb::string("guest"))); };

    // The second run shows that unloading leaves the same module ready to be registered and loaded
    // again.
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(pbRuntimeTryRegisterModule(&guest.module));
        EXPECT_TRUE(pbRuntimeTryLoadModulesCstr("pb guest", -1));
        EXPECT_ABORT(pbRuntimeTryRegisterModule(&guest.module), "!pbDictHasStringKey( pb___RuntimeLoadedModulesDict");

        // Taken before unloading but turned into text after it: the vector must not change when
        // the modules go. The module pb itself stays loaded.
        const Ref before = pbRuntimeModulesVector();
        pbRuntimeUnloadAllModules();
        EXPECT_EQ(text(before), "<pb, guest>");
        EXPECT_EQ(text(Ref(pbRuntimeModulesVector())), "<pb>");
    }
    // The doubled blank yields an empty name, which breaks the name rule.
    EXPECT_ABORT(pbRuntimeTryLoadModulesCstr("pb  pb", -1), "pbModuleNameOk( moduleName )");
}

TEST(Module, SnapshotsCoverEveryLoadedModule) {
    Guest guest;
    PbSort sort = PB_SORT_DESCRIPTOR(&guest.module, "GUEST_LUGGAGE", nullptr, nullptr, nullptr);
    // Declared after the guest and its sort, so the runtime is torn down while both still exist;
    // the objects created below are released before that.
    const test::RestartedRuntime runtime(PB_RUNTIME_FLAG_OBJECT_DATABASE);
    ASSERT_TRUE(pbRuntimeTryRegisterModule(&guest.module));

    const Ref luggage = pb___ObjCreate(sizeof(PbObj), &sort);
    const Ref name = pb::string("a string of the base library");
    EXPECT_EQ(text(Ref(pbModuleSnapshotSorts(&guest.module))), "<GUEST_LUGGAGE>");
    // Sorts of modules loaded earlier come first, so just the end of the list is fixed.
    EXPECT_TRUE(text(Ref(pbRuntimeSnapshotSorts())).ends_with(", GUEST_LUGGAGE>"));
    const Ref objects = pbRuntimeSnapshotObjects();
    EXPECT_TRUE(pbVectorHasObj(objects, luggage, false));
    EXPECT_TRUE(pbVectorHasObj(objects, name.obj(), false));
}

TEST(ModuleVersion, TextForm) {
    // A zero after "#" and leading zeros are dropped. The number before "#" is multiplied by 1000
    // and the one after it added, so 9223372036854775#807 is exactly PB_INT_MAX and #808 is one
    // too many. For the same reason the part after "#" has to stay below 1000.
    const std::pair<const char*, const char*> cases[] = {
        {"5.0", "5.0"},
        {"3#2.1#0", "3#2.1"},
        {"01.0#7", "1.0#7"},
        {"9223372036854775#807.0", "9223372036854775#807.0"},
    };
    for (const auto& [given, canonical] : cases) {
        EXPECT_EQ(text(version(given)), canonical);
    }
    for (const char* bad : {"", "1", "1.", ".1", "1.2.3", "1.2x", "-1.0", "1#1000.0", "1#-1.0", "1#.0", "1#2#3.0",
                            "9223372036854775#808.0", "0.9223372036854776"}) {
        EXPECT_FALSE(version(bad)) << bad;
    }
}

TEST(ModuleVersion, FieldsAndOrder) {
    const Ref inserted = pbModuleVersionCreate(3, 2, 1, 7);
    EXPECT_EQ(pbModuleVersionMajor(inserted), 3);
    EXPECT_EQ(pbModuleVersionMajorInsert(inserted), 2);
    EXPECT_EQ(pbModuleVersionMinor(inserted), 1);
    EXPECT_EQ(pbModuleVersionMinorInsert(inserted), 7);
    // Major and its insert combined: 3 * 1000 + 2.
    EXPECT_EQ(pbModuleVersionCompatibility(inserted), 3002);

    // The order is that of major, its insert, minor and its insert. "3.9" is therefore older than
    // 3#2.1#7, because its missing major insert counts as 0 against 2, and the 9 is not reached.
    for (const auto& [other, order] : {std::pair{"3.9", 1}, {"3#2.1", 1}, {"3#2.1#7", 0}, {"3#2.2", -1}, {"4.0", -1}}) {
        EXPECT_EQ(pbModuleVersionCompare(inserted, version(other)), order) << other;
    }
    EXPECT_ABORT(Ref tooBig = pbModuleVersionCreate(PB_INT_MAX, 0, 0, 0), "PB_INT_MUL_OK( major, 1000 )");
}

}  // namespace
