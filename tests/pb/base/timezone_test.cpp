/*
 * Checks the table of time zone names, the search for the configured zone and the offset from UTC.
 * The last two tests replace files under /etc and leave them changed, so they need the rights to
 * do so and must not run beside anything that reads those files.
 */
#include <pb/pb_timezone.h>

#include <pb/cxx/string.hpp>
#include <pb/cxx/vector.hpp>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <set>

namespace {

// A null name becomes "none", which keeps it apart from the empty name that pbTimezone gives when
// nothing is configured.
std::string textOf(const Ref<PbString>& text) {
    return text ? pb::utf8(text) : "none";
}

TEST(Timezone, TheTablePairsNamesBothWays) {
    const Ref names = pbTimezoneList();
    EXPECT_EQ(pbVectorLength(names), 455);
    EXPECT_EQ(textOf(pb::as<PbString>(pbVectorObjAt(names, 0))), "Africa/Abidjan");
    std::set<std::string> windowsNames;
    for (PbString* name : pb::elements<PbString>(names)) {
        const Ref windowsName = pbTimezoneIanaToWindows(name);
        EXPECT_TRUE(pbTimezoneWindowsOk(windowsName));
        windowsNames.insert(textOf(windowsName));
    }
    // 455 names share 132 counterparts, so a way back can yield only one of several: Etc/UTC leads
    // to UTC, but UTC leads to America/Danmarkshavn.
    EXPECT_EQ(windowsNames.size(), 132);

    EXPECT_EQ(textOf(pbTimezoneIanaToWindows(pb::string("Etc/UTC"))), "UTC");
    EXPECT_EQ(textOf(pbTimezoneWindowsToIana(pb::string("UTC"))), "America/Danmarkshavn");
    EXPECT_EQ(textOf(pbTimezoneWindowsToIana(pb::string("Europe/Berlin"))), "none");
    EXPECT_TRUE(pbTimezoneIanaOk(pb::string("Europe/Berlin")));
    EXPECT_FALSE(pbTimezoneIanaOk(pb::string("europe/berlin")));
}

TEST(Timezone, TheFirstSystemFileThatSpeaksDecides) {
    for (const char* path : {"/etc/timezone", "/etc/sysconfig/clock", "/etc/TIMEZONE", "/etc/localtime"}) {
        unlink(path);
    }
    mkdir("/etc/sysconfig", 0755);
    EXPECT_EQ(textOf(pbTimezone()), "");
    ASSERT_EQ(symlink("../usr/share/zoneinfo/Europe/Berlin", "/etc/localtime"), 0);
    EXPECT_EQ(textOf(pbTimezone()), "Europe/Berlin");

    // Each file stays for the steps after it.
    const struct {
        const char* path;
        std::string content;
        const char* zone;
    } steps[] = {
        {"/etc/TIMEZONE", "TZX=No\nTZ= \tAsia/Tokyo # east\nTZ=Asia/Seoul\n", "Asia/Tokyo"},
        {"/etc/sysconfig/clock", "ZONE = \"America/New_York\"\n", "Asia/Tokyo"},
        {"/etc/sysconfig/clock", "ZONE= \t\nZONE=Europe/Rome\n", "Asia/Tokyo"},
        {"/etc/sysconfig/clock", "UTC=true\nZONE=\"America/New_York\"", "America/New_York"},
        {"/etc/sysconfig/clock", "ZONE= Europe/Berlin\n", "Europe/Berlin"},
        {"/etc/timezone", "# nothing\n", ""},
        {"/etc/timezone", "Europe/Rome\nEurope/Paris\tFrance\n\n", "Europe/Paris"},
        {"/etc/timezone", "Europe/Oslo\n#" + std::string(300, 'x') + "\n", "Europe/Oslo"},
    };
    // A file that yields no zone lets the next one speak: the blank first ZONE= hides Europe/Rome,
    // and Asia/Tokyo from /etc/TIMEZONE stands. A comment alone in /etc/timezone still decides,
    // with an empty name.
    for (const auto& [path, content, zone] : steps) {
        // The temporary stream closes with this statement, so the content is in the file before
        // pbTimezone reads it.
        std::ofstream(path) << content;
        EXPECT_EQ(textOf(pbTimezone()), zone) << content;
    }
}

TEST(Timezone, TheOffsetFollowsTheConfiguredZoneAndIsPositiveEastOfGreenwich) {
    // TZ would take precedence over /etc/localtime in the C library.
    unsetenv("TZ");
    // Nine hours are 32400 seconds and nine and a half are 34200. Neither zone has summer time, so
    // the numbers hold all year.
    for (const auto& [file, offset] : {std::pair("/usr/share/zoneinfo/Asia/Tokyo", 32400),
                                       std::pair("/usr/share/zoneinfo/Pacific/Marquesas", -34200)}) {
        unlink("/etc/localtime");
        ASSERT_EQ(symlink(file, "/etc/localtime"), 0);
        EXPECT_EQ(pbTimezoneUtcOffset(), offset);
    }
}

}  // namespace
