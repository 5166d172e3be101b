/*
 * Checks that install information is restored from a store, gives back an equal store, and is
 * loaded from a product's directory. One table of valid values feeds the tests: it is restored as
 * it stands, then spoiled one key at a time, then written to a file. The loading test takes a
 * single file through several states, so the order of its steps matters.
 */
#include <pb/pb_runtime_install_info.h>

#include <pb/pb_path_file.h>
#include <pb/pb_store_header.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/path.hpp>
#include <pb/cxx/store.hpp>

#include <gtest/gtest.h>

#include "support/command.hpp"

namespace {

// Each value is valid as it stands and must become invalid when "!" is appended, because a later
// test spoils them that way.
constexpr std::pair<const char*, const char*> fields[] = {
    {"os", "debian12"},
    {"hardware", "arm64"},
    {"variant", "debug"},
    {"productName", "sibling"},
    {"productFriendlyName", "The Sibling"},
    {"productVersion", "1.2.3"},
    {"productVendorName", "Some-One"},
    {"productCopyright", "(c) Some-One"},
};

Ref<PbStore> description() {
    Ref store = pbStoreCreate();
    for (const auto& [key, value] : fields) {
        pb::put(store, key, pb::string(value));
    }
    return store;
}

TEST(RuntimeInstallInfo, StoresWhatItRestored) {
    const Ref info = pbRuntimeInstallInfoTryRestore(description());
    ASSERT_TRUE(info);
    EXPECT_EQ(pbRuntimeInstallInfoOs(info), PB_RUNTIME_OS_DEBIAN_12);
    EXPECT_EQ(pbRuntimeInstallInfoHardware(info), PB_RUNTIME_HARDWARE_ARM64);
    EXPECT_EQ(pb::utf8(Ref(pbRuntimeInstallInfoProductVendorName(info))), "Some-One");
    EXPECT_TRUE(pbStoreEquals(Ref(pbRuntimeInstallInfoStore(info)), description()));
}

TEST(RuntimeInstallInfo, NeedsEveryValueAndChecksIt) {
    for (const auto& [key, value] : fields) {
        Ref store = description();
        // The value is first present but invalid, such as "1.2.3!", and then absent. Both must
        // give null, and the other keys stay valid so that only this one can be the cause.
        pb::put(store, key, pb::string(std::string(value) + "!"));
        EXPECT_FALSE(Ref(pbRuntimeInstallInfoTryRestore(store))) << key;
        pbStoreDelCstr(store.slot(), key, -1);
        EXPECT_FALSE(Ref(pbRuntimeInstallInfoTryRestore(store))) << key;
    }
}

TEST(RuntimeInstallInfo, LoadsOnlyAFileOfItsOwnSort) {
    const auto loads = [] { return Ref(pbRuntimeInstallInfoTryLoadForProduct(pb::string("sibling"))) != nullptr; };
    const Ref file = pb::path("/opt/drevisk/sibling/install-info");
    test::outputOf({"mkdir", "-p", "/opt/drevisk/sibling"});
    // This has to come before the first write: it shows that a missing file gives null and no
    // abort.
    EXPECT_FALSE(loads());

    // Both rounds write the same values, so only the sort in the header can decide. The second
    // overwrites the file that has just loaded.
    for (PbSort* sort : {pbRuntimeInstallInfoSort(), pbStoreSort()}) {
        ASSERT_TRUE(pbPathFileWriteStore(file, description(), Ref(pbStoreHeaderCreateFromSort(sort, false))));
        EXPECT_EQ(loads(), sort == pbRuntimeInstallInfoSort());
    }

    ASSERT_TRUE(pbPathFileWriteBuffer(file, pb::buffer(R"({"os": "rhel9", "hardware": "x64", "variant": "release",
        "productName": "a", "productFriendlyName": "A", "productVersion": "1.0.0",
        "productVendorName": "B", "productCopyright": "C"})")));
    EXPECT_TRUE(loads()) << "without a header";

    Ref paths = pbRuntimePathsCreate();
    // Paths without a product directory give null; once it is set, the file written above is found
    // through it.
    EXPECT_FALSE(Ref(pbRuntimeInstallInfoTryLoadWithRuntimePaths(paths)));
    pbRuntimePathsSetPath(paths.slot(), PB_RUNTIME_PATH_PRODUCT, pb::path("/opt/drevisk/sibling/"));
    EXPECT_TRUE(Ref(pbRuntimeInstallInfoTryLoadWithRuntimePaths(paths)));
}

}  // namespace
