#include <vxa_admin/vxa_admin_timezone.h>

#include <misc/misc.h>
#include <pb/pb_store_forms.h>
#include <pb/pb_time.h>
#include <pb/pb_timezone.h>
#include <pb/cxx/path.hpp>
#include <pb/cxx/vector.hpp>

#include <sys/stat.h>

#include "base/answers.hpp"
#include "base/components.hpp"
#include "base/system_files.hpp"
#include "base/waiting_calls.hpp"

using namespace vxa_admin;

namespace {

constexpr char nameFile[] = "/etc/timezone";

/// Nothing unless the zone's file exists. A part such as ".." leaves a path without a text, and so leads nowhere.
std::optional<std::string> zoneFile(PbString* zone) {
    Ref path = pb::path("/usr/share/zoneinfo/");
    for (PbString* part : pb::elements<PbString>(pbStringSplitChar(zone, U'/', -1))) {
        pbPathAppendComponentFilename(path.slot(), part);
    }
    const std::optional name = pb::systemPath(path);
    struct stat status;
    return name && stat(name->c_str(), &status) == 0 && S_ISREG(status.st_mode) ? name : std::nullopt;
}

/// The name is written first, since that is the step that a full disk stops.
bool changeTimezone(const std::string& zone, const std::string& file) {
    const SystemFileEditor editor;
    const std::optional previous = readSystemFile(nameFile);
    if (!editor.replace(nameFile, zone)) {
        return false;
    }
    if (editor.replaceWithLink("/etc/localtime", file.c_str())) {
        return true;
    }
    if (previous) {
        editor.replace(nameFile, *previous);
    } else {
        unlink(nameFile);
    }
    return false;
}

Ref<PbStore> describeZone(PbString* zone, PbTime* now) {
    const Ref local = miscTimezoneTimeFromUtc(zone, now);
    if (!local) {
        return nullptr;
    }
    Ref description = pbStoreCreate();
    pb::put(description, "name", zone);
    if (int64_t seconds = 0; pbTimeDeltaSeconds(now, local, &seconds)) {
        pb::put(description, "delta", seconds / 60);
    }
    return description;
}

void vxaAdmin___Timezone(PbObj*, IpcServerRequest* request) {
    answer(request, "currentTimezone", vxaAdminTimezone(pb::readText(ipc::payloadStore(request), "hint")));
}

void vxaAdmin___SetTimezone(PbObj*, IpcServerRequest* request) {
    setAndAnswer(request, "newTimezone", pbTimezoneIanaOk, vxaAdminSetTimezone);
}

void vxaAdmin___TimezonesList(PbObj*, IpcServerRequest* request) {
    const Ref zones = pbTimezoneList();
    Ref list = pbStoreCreate();
    for (int64_t index = 0; PbString * zone : pb::elements<PbString>(zones)) {
        pbStoreSetValueFormatCstr(list.slot(), "%.*A", -1, zone, pbVectorLength(zones) - 1, index++);
    }
    answer(request, "timezones", list);
}

void vxaAdmin___TimezonesListEx(PbObj*, IpcServerRequest* request) {
    answer(request, "timezonesEx", vxaAdminTimezones());
}

constexpr ipc::Function functions[] = {
    {"vxaAdminTimezone", mayWait<vxaAdmin___Timezone>},
    {"vxaAdminSetTimezone", mayWait<vxaAdmin___SetTimezone>},
    {"vxaAdminTimezonesList", mayWait<vxaAdmin___TimezonesList>},
    {"vxaAdminTimezonesListEx", mayWait<vxaAdmin___TimezonesListEx>},
};
constinit ipc::FunctionSet registered{functions};

}  // namespace

PB_DEFINE_COMPONENT(vxaAdmin___TimezoneIpc, registered);

PB_NEW(PbString) vxaAdminTimezone(PbString*) {
    if (const Ref zone = pb___TimezoneFromTextFiles()) {
        return zone;
    }
    // A link may lead to a name that no zone of the table bears, such as one below "posix/".
    const Ref linked = pbTimezone();
    return pbTimezoneIanaOk(linked) ? linked : Ref(pbStringCreate());
}

bool vxaAdminSetTimezone(PbString* zone, bool* rebootRequired) {
    PB_ASSERT(zone);
    const std::optional file = zoneFile(zone);
    if (!file || !changeTimezone(pb::utf8(zone), *file)) {
        return false;
    }
    if (rebootRequired) {
        *rebootRequired = true;
    }
    return true;
}

PB_NEW(PbStore) vxaAdminTimezones() {
    const Ref zones = pbTimezoneList();
    const Ref now = pbTimeNow();
    Ref list = pbStoreCreate();
    for (int64_t index = 0; PbString * zone : pb::elements<PbString>(zones)) {
        if (const Ref description = describeZone(zone, now)) {
            pbStoreSetStoreFormatCstr(list.slot(), "%.*A", -1, description, pbVectorLength(zones) - 1, index);
        }
        ++index;
    }
    return list;
}
