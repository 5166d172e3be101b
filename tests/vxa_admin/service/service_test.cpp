#include <vxa_admin/vxa_admin_service.h>

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>

#include "vxa_admin/files.hpp"

namespace {

constexpr int64_t enabled = VXA_ADMIN_SERVICE_STATE_ENABLED;
constexpr int64_t started = VXA_ADMIN_SERVICE_STATE_STARTED;

const std::string running = "● web.service - Interactive: yes\n     Active: active (running) since Monday\n";
const std::string dead = "○ web.service\n     Active: inactive (dead)\n";

/// Stands in for systemctl. It notes the verbs that change something, and fails at the one given.
void standIn(const std::string& unitFiles, const std::string& status, const std::string& failingVerb = "none") {
    test::writeFile("/tmp/list-unit-files",
                    "UNIT FILE    STATE    PRESET\n" + unitFiles + "\n\n2 unit files listed.\n");
    test::writeFile("/tmp/status", status);
    test::writeFile("/tmp/calls", "");
    test::writeScript("/usr/bin/systemctl",
                      "cat /tmp/$1 2>/dev/null || printf '%s;' \"$*\" >>/tmp/calls; [ $1 != " + failingVerb + " ]");
}

/// Lines of other units, as a large system lists some thousands of them.
std::string otherUnits(int count) {
    std::string lines;
    for (int index = 0; index < count; ++index) {
        lines += "\nunit" + std::to_string(index) + ".service  static";
    }
    return lines;
}

TEST(Service, TheStateComesFromTheStateColumnAndTheActiveLine) {
    const struct {
        std::string unitFiles;
        std::string status;
        int64_t state;
    } cases[] = {
        {"web.service  enabled  disabled", running, enabled | started},
        {"web.service  disabled  enabled", running, started},
        {"web.service  enabled", dead + "\nweb[7]: Active: active (running)\n", enabled},
        {"web.service  static  -", "     Active: active (exited)\n", 0},
        {"web.services.target  enabled\ncobweb.service  enabled", running, -1},
        {"web.service  enabled" + otherUnits(5'000), running, enabled | started},
        // Far more than any system has, which is not read as if it were the whole list.
        {"web.service  enabled" + otherUnits(50'000), running, -1},
    };
    for (const auto& [unitFiles, status, state] : cases) {
        standIn(unitFiles, status);
        EXPECT_EQ(vxaAdminServiceStateCstr("web", -1), state) << unitFiles.substr(0, 100);
    }
}

TEST(Service, SettingTheStateStopsAtTheFirstFailure) {
    const struct {
        int64_t target;
        const char* failingVerb;
        bool success;
        const char* calls;
    } cases[] = {
        {enabled | started, "none", true, ""},
        {started, "none", true, "start web;disable web;"},
        {enabled, "enable", false, "stop web;enable web;"},
        {0, "stop", false, "stop web;"},
    };
    for (const auto& [target, failingVerb, success, calls] : cases) {
        standIn("web.service enabled", running, failingVerb);
        EXPECT_EQ(vxaAdminSetServiceStateCstr("web", -1, target), success) << calls;
        EXPECT_EQ(test::readFile("/tmp/calls"), calls);
    }
}

TEST(Service, AnUnsafeNameRunsNothing) {
    test::writeScript("/usr/bin/systemctl", "touch /tmp/ran");
    for (const char* name : {"", "web;id", "--all", "web *", "$(id)"}) {
        EXPECT_EQ(vxaAdminServiceStateCstr(name, -1), -1) << name;
        EXPECT_FALSE(vxaAdminSetServiceStateCstr(name, -1, started)) << name;
        EXPECT_FALSE(vxaAdminKillServiceCstr(name, -1)) << name;
    }
    EXPECT_EQ(test::readFile("/tmp/ran"), "(missing)");
}

TEST(Service, OnlyTheMainProcessOfARunningServiceIsKilled) {
    pid_t child = 0;
    char* const arguments[] = {const_cast<char*>("sleep"), const_cast<char*>("60"), nullptr};
    ASSERT_EQ(posix_spawnp(&child, "sleep", nullptr, nullptr, arguments, environ), 0);
    const std::string mainPid = "   Main PID: " + std::to_string(child) + " (sleep)\n";

    for (const std::string& status : {
             dead + mainPid,
             running + "\nweb[7]: a message of two lines\n" + mainPid,
             running + "   Main PID: 1 (init)\n" + mainPid,
             running + "   Main PID: unknown\n" + mainPid,
             running + "   Main PID: " + std::to_string(child + (1LL << 32)) + "\n",
         }) {
        standIn("", status);
        EXPECT_FALSE(vxaAdminKillServiceCstr("web", -1)) << status;
    }
    ASSERT_EQ(waitpid(child, nullptr, WNOHANG), 0);

    standIn("", running + mainPid + "\nweb[7]: Active: inactive\n");
    ASSERT_TRUE(vxaAdminKillServiceCstr("web", -1));
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
}

}  // namespace
