#include <vxa_admin/vxa_admin_timezone.h>

#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "vxa_admin/files.hpp"

namespace {

/// Where /etc/localtime leads; null for a copy of a zone's file.
void placeLocaltime(const char* target) {
    unlink("/etc/localtime");
    if (target) {
        ASSERT_EQ(symlink(target, "/etc/localtime"), 0);
    } else {
        test::writeFile("/etc/localtime", test::readFile("/usr/share/zoneinfo/Asia/Tokyo"));
    }
}

void placeFile(const char* name, const std::optional<std::string>& content) {
    if (content) {
        test::writeFile(name, *content);
    } else {
        unlink(name);
    }
}

TEST(Timezone, AClassicFileDecidesAndElseTheZoneThatTheLinkLeadsTo) {
    constexpr char tokyo[] = "/usr/share/zoneinfo/Asia/Tokyo";
    const struct {
        std::optional<std::string> timezone;
        std::optional<std::string> clock;
        const char* localtime;
        const char* zone;
    } layouts[] = {
        {{}, {}, tokyo, "Asia/Tokyo"},
        {{}, {}, "../usr/share/zoneinfo/Europe/Berlin", "Europe/Berlin"},
        {{}, {}, "/usr/share/zoneinfo/posix/Asia/Tokyo", ""},
        {{}, {}, "/usr/share/zoneinfo/../../../etc/passwd", ""},
        {{}, {}, "/var/lib/zones/Asia/Tokyo", ""},
        {{}, {}, nullptr, ""},
        {{}, "ZONE =Asia/Baku\nZONE=\"America/New_York\"\n", tokyo, "America/New_York"},
        {{}, "ZONE =Asia/Baku\n", tokyo, "Asia/Tokyo"},
        {{}, "ZONE=Mars/Olympus\n", tokyo, "Mars/Olympus"},
        {"Europe/Oslo\nEurope/Rome\n#" + std::string(200, 'x') + "\n", "ZONE=Asia/Baku\n", tokyo, "Europe/Rome"},
        {"# none\n", "ZONE=Asia/Baku\n", tokyo, ""},
    };
    for (const auto& [timezone, clock, localtime, zone] : layouts) {
        placeFile("/etc/timezone", timezone);
        placeFile("/etc/sysconfig/clock", clock);
        placeLocaltime(localtime);
        EXPECT_EQ(test::text(vxaAdminTimezone(nullptr)), zone)
            << timezone.value_or("-") << ", " << clock.value_or("-") << ", " << (localtime ? localtime : "a copy");
    }
}

TEST(Timezone, OnlyAFileBelowTheZoneDirectoryIsAZone) {
    test::writeFile("/etc/timezone", "Etc/UTC\n");
    for (const char* zone : {"", "Europe", "Europe/Atlantis", "../../../etc/passwd", "Europe/../UTC", "/UTC"}) {
        bool rebootRequired = false;
        EXPECT_FALSE(vxaAdminSetTimezone(pb::string(zone), &rebootRequired)) << zone;
        EXPECT_FALSE(rebootRequired);
    }
    EXPECT_EQ(test::readFile("/etc/timezone"), "Etc/UTC\n");
}

TEST(Timezone, TheNameIsPutBackIfTheLinkCannotBeMade) {
    test::writeFile("/etc/timezone", "Etc/UTC\n");
    unlink("/etc/localtime");
    ASSERT_EQ(mkdir("/etc/localtime", 0755), 0);
    const Ref zone = pb::string("America/Argentina/Salta");
    EXPECT_FALSE(vxaAdminSetTimezone(zone, nullptr));
    EXPECT_EQ(test::readFile("/etc/timezone"), "Etc/UTC\n");

    rmdir("/etc/localtime");
    EXPECT_TRUE(vxaAdminSetTimezone(zone, nullptr));
    EXPECT_EQ(test::readFile("/etc/localtime"), test::readFile("/usr/share/zoneinfo/America/Argentina/Salta"));
}

/// The link is made under a name of its own first; only a link there can be one that a killed change left.
constexpr char temporaryName[] = "/etc/.replace-link";

TEST(Timezone, OnlyALinkIsTakenForWhatAKilledChangeLeft) {
    const Ref zone = pb::string("Asia/Tokyo");
    const struct {
        const char* what;
        void (*place)();
        bool changed;
    } cases[] = {
        {"nothing", [] {}, true},
        {"a dangling link", [] { ASSERT_EQ(symlink("/nowhere", temporaryName), 0); }, true},
        {"a link to a zone", [] { ASSERT_EQ(symlink("/usr/share/zoneinfo/UTC", temporaryName), 0); }, true},
        {"a file", [] { test::writeFile(temporaryName, "someone's\n"); }, false},
        {"a directory", [] { ASSERT_EQ(mkdir(temporaryName, 0700), 0); }, false},
    };
    for (const auto& [what, place, changed] : cases) {
        test::writeFile("/etc/timezone", "Etc/UTC\n");
        placeLocaltime("/usr/share/zoneinfo/Etc/UTC");
        place();
        struct stat before = {};
        lstat(temporaryName, &before);

        EXPECT_EQ(vxaAdminSetTimezone(zone, nullptr), changed) << what;
        EXPECT_EQ(test::readFile("/etc/timezone"), changed ? "Asia/Tokyo" : "Etc/UTC\n") << what;
        struct stat after = {};
        EXPECT_EQ(lstat(temporaryName, &after) == 0, !changed) << what;
        EXPECT_EQ(after.st_ino, changed ? 0 : before.st_ino) << what;
        if (!changed && S_ISREG(after.st_mode)) {
            EXPECT_EQ(test::readFile(temporaryName), "someone's\n");
        }
        unlink(temporaryName);
        rmdir(temporaryName);
    }
}

}  // namespace
