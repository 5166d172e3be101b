/*
 * Runs the update job once against the real dnf and otherwise against scripts that take the place
 * of dnf or systemctl. By default the job checks for updates and then installs them; a single-shot
 * job starts a systemd unit instead. The helpers wait for the job's end and drain its output
 * queue, where each command line comes before what the command printed. The scripts go to
 * /usr/sbin and share one pause file, so the tests cannot run side by side.
 */
#include <vxa_admin/vxa_admin_function_system_update.h>

#include <gtest/gtest.h>

#include "vxa_admin/function/packages.hpp"
#include "vxa_admin/function/stand_in.hpp"

namespace {

Ref<VxaAdminFunctionSystemUpdate> start(bool singleShot = false) {
    return vxaAdminFunctionSystemUpdateCreate(singleShot, false, nullptr, nullptr);
}

int64_t resultOf(VxaAdminFunctionSystemUpdate* update) {
    EXPECT_TRUE(test::waitFor(update, vxaAdminFunctionSystemUpdateEndAddSignalable));
    return vxaAdminFunctionSystemUpdateEndResult(update);
}

std::string linesOf(const Ref<VxaAdminFunctionSystemUpdate>& update) {
    return test::takeLines(update, vxaAdminFunctionSystemUpdateOutput);
}

TEST(SystemUpdate, UpgradesAPackageWithTheRealDnf) {
    test::withPackages(R"(
prepare_package_manager()
subprocess.run(["rpm", "--install", build_package("/tmp", "tiny", "1.0")], check=True)
build_package("/tmp/repository", "tiny", "2.0")
publish_repository("/tmp/repository"))");

    const Ref update = start();
    // The message is evaluated only if the check fails; otherwise linesOf() would empty the queue
    // that the next check reads.
    EXPECT_EQ(resultOf(update), 0) << linesOf(update);
    EXPECT_TRUE(linesOf(update).ends_with("Complete!\n"));
    EXPECT_EQ(test::withPackages("print(installed_version('tiny'))"), "2.0");
}

TEST(SystemUpdate, EachExitStatusDecidesWhatFollows) {
    const std::string checked = "dnf check-update\nran check-update\n";
    const std::string updated = checked + "dnf update --assumeyes\nran update --assumeyes\n";
    const struct {
        std::string afterCheck;
        std::string afterUpdate;
        int64_t result;
        std::string lines;
    } cases[] = {
        {"exit 0", "exit 0", 0, updated},
        {"exit 100", "exit 100", 100, updated},
        {"exit 1", "exit 0", 1, checked},
    };
    for (const auto& [afterCheck, afterUpdate, result, lines] : cases) {
        // The script leaves through the first exit for check-update and through the second for
        // update. After exit 100 the update still runs, and its own 100 becomes the result; after
        // exit 1 the job ends with 1.
        const test::StandIn dnf("dnf", "echo ran $*; [ $1 = update ] || " + afterCheck + "; " + afterUpdate);
        const Ref update = start();
        EXPECT_EQ(resultOf(update), result);
        EXPECT_EQ(linesOf(update), lines);
    }
}

TEST(SystemUpdate, ASingleShotStartsTheUnitAndLosesNoLine) {
    const test::StandIn systemctl("systemctl", "echo $*; seq 20000; exit 5");
    const Ref update = start(true);
    EXPECT_EQ(resultOf(update), 5);
    EXPECT_TRUE(linesOf(update) ==
                "systemctl start vornixad-update\nstart vornixad-update\n" + test::outputOf({"seq", "20000"}));
}

TEST(SystemUpdate, LinesKeepComingWhileTheCommandRuns) {
    const test::StandIn systemctl("systemctl", "seq 10000; pause; seq 10001 20000; pause");
    const Ref update = start(true);
    for (const char* line : {"\n1\n", "\n10001\n"}) {
        // The leading line feed lets the marker match even as the first line of a batch.
        for (std::string lines = "\n"; lines.find(line) == lines.npos; lines += linesOf(update)) {
            ASSERT_TRUE(test::waitFor(update, vxaAdminFunctionSystemUpdateOutputAddAlertable)) << line;
        }
        // A resume before the script has created the pause file would remove nothing, and the
        // script would then wait for good.
        ASSERT_TRUE(systemctl.waitForPause());
        systemctl.resume();
    }
    EXPECT_EQ(resultOf(update), 0);
}

TEST(SystemUpdate, NeitherAbortNorReleaseStopsIt) {
    const test::StandIn dnf("dnf", "pause");
    Ref update = start();
    for (int command = 0; command < 2; ++command) {
        ASSERT_TRUE(dnf.waitForPause());
        vxaAdminFunctionSystemUpdateAbort(update);
        dnf.resume();
    }
    EXPECT_EQ(resultOf(update), 0);

    // The returned reference is dropped at once, yet both commands must still reach their pause.
    start();
    for (int command = 0; command < 2; ++command) {
        ASSERT_TRUE(dnf.waitForPause());
        dnf.resume();
    }
}

}  // namespace
