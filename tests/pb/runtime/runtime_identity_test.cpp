/*
 * Checks how the runtime validates product texts, maps operating systems and hardware to names and
 * back, and describes itself and the computer. The validation and target tests run tables of cases
 * through lookup functions. The info tests depend on the one runtime of the process instead, so
 * two of them restart it and the third changes the user information that it holds. Facts about the
 * computer are compared with what shell commands print.
 */
#include <pb/pb_path_file.h>
#include <pb/pb_product.h>
#include <pb/pb_runtime_info.h>
#include <pb/pb_runtime_target.h>
#include <pb/pb_runtime_validate.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/path.hpp>
#include <pb/cxx/store.hpp>

#include <gtest/gtest.h>

#include <vector>

#include "support/abort.hpp"
#include "support/command.hpp"
#include "support/runtime.hpp"

namespace {

// A null string becomes the word "null", so that an absent text can be compared and printed like
// any other.
std::string text(const Ref<PbString>& string) {
    return string ? pb::utf8(string) : "null";
}

// Only the first line is kept, without its newline. If there is no newline, find gives npos and
// substr returns the whole output.
std::string shell(const std::string& command) {
    const std::string line = test::outputOf({"sh", "-c", command});
    return line.substr(0, line.find('\n'));
}

TEST(RuntimeValidate, ProductTexts) {
    const struct {
        bool (*isValid)(PbString*);
        std::vector<std::string> good, bad;
    } rules[] = {
        {pbRuntimeValidateProductName,
         {PB_PRODUCT_NAME, "abc1", std::string(32, 'a')},
         {"", "1abc", "Abc", "a_b", "../a", std::string(33, 'a')}},
        {pbRuntimeValidateProductFriendlyName,
         {PB_PRODUCT_FRIENDLY_NAME, "4 Z", std::string(100, 'a')},
         {"", " a", "a ", "a  b", "a-b", "é", std::string(101, 'a')}},
        {pbRuntimeValidateProductVersion,
         {"4.14.13", "0.0x10.0"},
         {"", "4", "4.14", "4.14.13.1", "4.-1.13", "4..13", "4.14.13a"}},
        {pbRuntimeValidateProductVendorName, {PB_PRODUCT_VENDOR_NAME, "a-b"}, {"a.b"}},
        {pbRuntimeValidateProductCopyright, {PB_PRODUCT_COPYRIGHT, "(),-.:;@"}, {"a/b", "©", "a  b"}},
    };
    // The lists probe limits from both sides: a product name of 32 letters passes and one of 33
    // fails, a friendly name of 100 passes and one of 101 fails.
    for (const auto& [isValid, good, bad] : rules) {
        for (const std::string& candidate : good) {
            EXPECT_TRUE(isValid(pb::string(candidate))) << candidate;
        }
        for (const std::string& candidate : bad) {
            EXPECT_FALSE(isValid(pb::string(candidate))) << candidate;
        }
    }
}

TEST(RuntimeTarget, EachValueIsFoundByItsOwnTexts) {
    // The loop ends at the first number that the range check refuses, so values appended to the
    // range are covered without a change here.
    for (int64_t os = 0; PB_RUNTIME_OS_OK(os); ++os) {
        EXPECT_EQ(pbRuntimeOsFromIdentifier(Ref(pbRuntimeOsToIdentifier(os))), os);
        EXPECT_EQ(pbRuntimeOsFromString(Ref(pbRuntimeOsToString(os))), os);
    }
    for (int64_t hardware = 0; PB_RUNTIME_HARDWARE_OK(hardware); ++hardware) {
        EXPECT_EQ(pbRuntimeHardwareFromIdentifier(Ref(pbRuntimeHardwareToIdentifier(hardware))), hardware);
    }
    // An unknown text is an ordinary result, -1, whereas a number outside the range counts as
    // misuse and aborts.
    EXPECT_EQ(pbRuntimeOsFromIdentifier(pb::string("RHEL10")), -1);
    EXPECT_ABORT(pbRuntimeOsIsLinux(15), "PB_RUNTIME_OS_OK( os )");
}

TEST(RuntimeTarget, AgreesWithTheVersionStringsOfModules) {
    // The three friendly names, joined with ", ", must give exactly the target text of the product
    // header, so neither side can be reworded alone.
    EXPECT_EQ(text(pbRuntimeOsFriendlyName(pbRuntimeOs())) + ", " +
                  text(pbRuntimeHardwareFriendlyName(pbRuntimeHardware())) + ", " +
                  text(pbRuntimeVariantFriendlyName(pbRuntimeVariant())),
              PB_PRODUCT_TARGET);
}

TEST(RuntimeTarget, HardwareOfEachSystem) {
    const std::pair<int64_t, const char*> cases[] = {
        {PB_RUNTIME_OS_WINDOWS, "null null null "},
        {PB_RUNTIME_OS_DEBIAN_11, "i386 amd64 armhf armhf armhf arm64 "},
        {PB_RUNTIME_OS_DEBIAN_12, "i386 amd64 armhf armhf armhf arm64 riscv64 "},
        {PB_RUNTIME_OS_UBUNTU_2004, "i386 amd64 "},
        {PB_RUNTIME_OS_UBUNTU_2604, "i386 amd64 arm64 riscv64 "},
        {PB_RUNTIME_OS_RHEL_8, "amd64 "},
        {PB_RUNTIME_OS_MACOSX, ""},
    };
    // Names are collected in ascending order of the hardware value, each followed by a space. A
    // repeated "armhf" therefore means several hardware values that share one platform name,
    // "null" means supported hardware without such a name, and an empty text means that no
    // hardware is supported.
    for (const auto& [os, expected] : cases) {
        std::string supported;
        for (int64_t hardware = 0; PB_RUNTIME_HARDWARE_OK(hardware); ++hardware) {
            if (pbRuntimeOsSupportsHardware(os, hardware)) {
                supported += text(pbRuntimeOsHardwarePlatformName(os, hardware)) + " ";
            }
        }
        EXPECT_EQ(supported, expected) << os;
    }
}

TEST(RuntimeInfo, DescribesTheComputer) {
    // The file is in place before the runtime restarts, so its text is found whether it is read at
    // start-up or on demand. The space before the text and the newline after it must not reach the
    // result.
    ASSERT_TRUE(pbPathFileWriteBuffer(pb::path("/etc/redhat-release"), pb::buffer(" Some Linux 10\n")));
    const test::RestartedRuntime runtime(0);

    EXPECT_EQ(text(pbRuntimeComputerName()), shell("uname -n"));
    EXPECT_EQ(text(pbRuntimeOperatingSystemInfo()), shell("echo \"Some Linux 10 [$(uname -r), $(uname -v), x86_64]\""));
    const std::string cpu = text(pbRuntimeCpuInfo());
    EXPECT_TRUE(cpu.starts_with(shell("awk '/^vendor_id/ { print $3 }' /proc/cpuinfo") + ", family:")) << cpu;
    // The tab in the pattern keeps the "model name" line from matching. The number is printed in
    // hexadecimal, as the runtime gives it: a model of 85 is expected as 55. There is a line for
    // each processor, of which shell() keeps the first.
    const std::string model = shell("awk '/^model\\t/ { printf \"%x\\n\", $3 }' /proc/cpuinfo");
    EXPECT_NE(cpu.find(", model:" + model + ", cores:" + shell("getconf _NPROCESSORS_ONLN")), cpu.npos) << cpu;
}

TEST(RuntimeInfo, HasOnlyTheApplicationTextsThatWereGiven) {
    // Declared first and so destroyed last, after info has been released and when the runtime
    // started by hand below is no longer needed.
    const test::RestartedRuntime restoreAfterwards(0);
    pbRuntimeShutdown();
    // The string is destroyed at the end of this statement, so the first check below reads it only
    // after its memory is gone. The null arguments must leave their texts absent rather than
    // empty.
    pbRuntimeStartup(0, -1, nullptr, nullptr, nullptr, std::string("a temporary that must be copied").c_str());

    const Ref info = pbRuntimeInfo();
    EXPECT_EQ(text(pb::readText(info, "applicationVersion")), "a temporary that must be copied");
    EXPECT_EQ(text(pb::readText(info, "applicationIdentifier")), "null");
    EXPECT_EQ(text(pb::readText(info, "version")), "4.14.13");
    EXPECT_EQ(text(pb::readText(info, "buildTime")), PB_PRODUCT_BUILD_TIME);
    EXPECT_EQ(pb::readInt(info, "compatibility"), 0);
}

TEST(RuntimeInfo, ListsUserInformationByKey) {
    // The keys go in unsorted, so that a listing in order of insertion would differ from one in
    // order of key. Each store names its own key as owner, which would reveal a store filed under
    // the wrong key.
    for (const char* key : {"c", "a", "b"}) {
        Ref store = pbStoreCreate();
        pb::put(store, "owner", pb::string(key));
        pbRuntimeSetUserInformationKey(pb::string(key), store);
    }
    pbRuntimeDelUserInformationKey(pb::string("b"));
    EXPECT_FALSE(pbRuntimeHasUserInformationKey(pb::string("b")));
    EXPECT_EQ(text(pb::readText(Ref(pbRuntimeUserInformationKey(pb::string("c"))), "owner")), "c");

    std::string listed;
    for (const pb::StoreEntry& entry : pb::entries(pb::readStore(Ref(pbRuntimeInfo()), "userInformation"))) {
        listed +=
            text(pb::readText(entry.store, "key")) + text(pb::readText(pb::readStore(entry.store, "store"), "owner"));
    }
    // Key a with owner a, then key c with owner c; b was deleted before the listing.
    EXPECT_EQ(listed, "aacc");
}

}  // namespace
