/*
 * Startup builds two dictionaries from the built-in zone table, one from IANA names to Windows
 * names and one back. The checks, the conversions and the list then answer from these two, so they
 * need pb___TimezoneStartup to have run and pb___TimezoneShutdown not to have.
 */
#include <pb/pb_timezone.h>

#include <pb/cxx/dict.hpp>
#include <pb/cxx/string.hpp>

#include <ctime>

#include "base/timezone_table.hpp"
#include "runtime/components.hpp"

// Part of the library's binary interface, though no header offers them.
PB_EXPORT pb::Global<PbDict> ianaToWinDict;
PB_EXPORT pb::Global<PbDict> winToIanaDict;
constinit pb::Global<PbDict> ianaToWinDict;
constinit pb::Global<PbDict> winToIanaDict;

void pb___TimezoneStartup() {
    pb::DictBuilder ianaToWindows;
    pb::DictBuilder windowsToIana;
    for (const pb::WindowsZone& zone : pb::windowsZones) {
        const Ref windowsName = pb::string(zone.name);
        // A Windows zone converts back to the first IANA name listed for it, so a round trip from
        // IANA can end at another name. The dereference needs at least one IANA name in each zone.
        windowsToIana.set(windowsName.obj(), pb::string(*zone.ianaNames.begin()).obj());
        for (const char* ianaName : zone.ianaNames) {
            ianaToWindows.set(pb::string(ianaName).obj(), windowsName.obj());
        }
    }
    ianaToWinDict = ianaToWindows.build();
    winToIanaDict = windowsToIana.build();
    // Loads the C library's zone data from the environment, which localtime_r, unlike localtime,
    // need not do itself.
    tzset();
}

void pb___TimezoneShutdown() {
    ianaToWinDict = nullptr;
    winToIanaDict = nullptr;
}

bool pbTimezoneIanaOk(PbString* name) {
    return pbDictHasStringKey(ianaToWinDict, name);
}

bool pbTimezoneWindowsOk(PbString* name) {
    return pbDictHasStringKey(winToIanaDict, name);
}

PB_NEW(PbString) pbTimezoneIanaToWindows(PbString* name) {
    return pb::as<PbString>(pbDictStringKey(ianaToWinDict, name));
}

PB_NEW(PbString) pbTimezoneWindowsToIana(PbString* name) {
    return pb::as<PbString>(pbDictStringKey(winToIanaDict, name));
}

PB_NEW(PbVector) pbTimezoneList() {
    return pbDictKeysVector(ianaToWinDict);
}
