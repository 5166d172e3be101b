#include <vxa_admin/vxa_admin_timezone.h>

#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "vxa_admin/files.hpp"

namespace {

TEST(Timezone, TheFirstFileThatSpeaksDecides) {
    unlink("/etc/timezone");
    EXPECT_EQ(test::text(vxaAdminTimezone(nullptr)), "");
    test::writeFile("/etc/sysconfig/clock", "ZONE =Asia/Baku\nZONE=\"Asia/Tokyo\"\n");
    EXPECT_EQ(test::text(vxaAdminTimezone(nullptr)), "Asia/Tokyo");
    test::writeFile("/etc/timezone", "Europe/Oslo\nEurope/Rome\n#" + std::string(200, 'x') + "\n");
    EXPECT_EQ(test::text(vxaAdminTimezone(nullptr)), "Europe/Rome");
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

}  // namespace
