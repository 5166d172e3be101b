/*
 * Compares local times with those that Python computes for the same zones, and checks that a path
 * is not taken for a zone name.
 */
#include <misc/misc.h>

#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>

#include <sstream>

#include "support/command.hpp"

namespace {

TEST(LocalTime, OffsetsAgreeWithPython) {
    // Prints one line per zone and moment, with the offset from UTC in seconds.
    std::istringstream expected(test::outputOf({"python3", "-c", R"(
import datetime, zoneinfo
for zone in sorted(zoneinfo.available_timezones() - {"localtime"}):
    for moment in (1768478400, 1784116800, 4118126400):
        offset = datetime.datetime.fromtimestamp(moment, zoneinfo.ZoneInfo(zone)).utcoffset()
        print(zone, moment, int(offset.total_seconds())))"}));
    std::string zone;
    int compared = 0;
    for (time_t moment, offset; expected >> zone >> moment >> offset; ++compared) {
        const Ref local = miscTimezoneTimeFromUtc(pb::string(zone), Ref(pbTimeTryCreateFromTimeT(moment)));
        // Local time is expressed as the moment shifted by the offset.
        EXPECT_TRUE(local && pbTimeEquals(local, Ref(pbTimeTryCreateFromTimeT(moment + offset)))) << zone << moment;
    }
    // Without output from Python the loop compares nothing and would pass; this count catches
    // that.
    EXPECT_GT(compared, 1000);
}

TEST(LocalTime, OnlyZoneNamesAreLookedUp) {
    for (const char* zone :
         {"", "Mars/Olympus", "/usr/share/zoneinfo/UTC", "../zoneinfo/UTC", "file:/usr/share/zoneinfo/UTC"}) {
        // Some of these lead to real zone files, so a lookup by path would succeed.
        EXPECT_FALSE(Ref(miscTimezoneTimeFromUtc(pb::string(zone), Ref(pbTimeNow())))) << zone;
    }
}

}  // namespace
