#include <vxa_admin/vxa_admin_user.h>

#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>

#include <ctime>

#include "vxa_admin/files.hpp"

namespace {

constexpr int64_t enabled = VXA_ADMIN_USER_STATE_ENABLED;
constexpr int64_t noPassword = VXA_ADMIN_USER_STATE_NO_PASSWORD;

TEST(User, TheStateComesFromThePasswordAndTheExpiry) {
    const time_t today = time(nullptr) / 86400;
    const std::pair<std::string, int64_t> cases[] = {
        {"ann:$6$x:1::::::", enabled},
        {"ann::1::::::", enabled | noPassword},
        {"ann:!!:1::::::", noPassword},
        {"ann:!$6$x:1:::::99999:", 0},
        {"ann:$6$x:1:::::" + std::to_string(today) + ":", 0},
        {"ann:$6$x:1:::::" + std::to_string(today + 2) + ":", enabled},
        {"ann:$6$x:1:::::9223372036854775807:", enabled},
        {"ann:$6$x:1:::::never:", enabled},
        {"ann::", 0},
        {"anna:$6$x:1::::::", -1},
    };
    for (const auto& [line, state] : cases) {
        test::writeFile("/etc/shadow", "root:*:1::::::\n" + line + "\n");
        EXPECT_EQ(vxaAdminUserStateCstr("ann", -1), state) << line;
    }
}

TEST(User, NoCommandRunsForAnUnsafeNameOrPasswordOrWithoutNeed) {
    test::writeScript("/usr/sbin/usermod", "echo \"$@\" >>/tmp/calls; sed -i s/:x:/:!x:/ /etc/shadow");
    test::writeScript("/usr/sbin/chpasswd", "cat >>/tmp/calls");
    test::writeFile("/etc/shadow", "a;id:x:::::::\n-R:x:::::::\na$b:x:::::::\npc$:x:::::::\n");

    for (const char* user : {"a;id", "-R", "a$b", "", "nobody"}) {
        EXPECT_FALSE(vxaAdminSetUserStateCstr(user, -1, false)) << user;
        EXPECT_FALSE(vxaAdminSetUserPasswordCstr(user, -1, pb::string("secret"))) << user;
    }
    for (const std::string_view password : {std::string_view("x\nroot:x"), {"x\r"}, {"x\0y", 3}}) {
        EXPECT_FALSE(vxaAdminSetUserPasswordCstr("pc$", -1, pb::string(password)));
    }
    EXPECT_TRUE(vxaAdminSetUserStateCstr("pc$", -1, true));
    EXPECT_EQ(test::readFile("/tmp/calls"), "(missing)");

    EXPECT_TRUE(vxaAdminSetUserStateCstr("pc$", -1, false));
    EXPECT_EQ(test::readFile("/tmp/calls"), "--lock --expiredate 1970-01-02 pc$\n");

    test::writeScript("/usr/sbin/chpasswd", "exit 1");
    EXPECT_FALSE(vxaAdminSetUserPasswordCstr("pc$", -1, pb::string("secret")));
}

}  // namespace
