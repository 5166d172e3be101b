#include <pb/pb_runtime_info.h>

#include <pb/pb_module.h>
#include <pb/pb_runtime_target.h>
#include <pb/pb_runtime_version.h>
#include <pb/pb_time.h>
#include <pb/cxx/dict.hpp>
#include <pb/cxx/format.hpp>
#include <pb/cxx/monitor.hpp>
#include <pb/cxx/object.hpp>
#include <pb/cxx/store.hpp>

#include "runtime/components.hpp"

namespace {

struct UserInformation {
    Ref<PbRegion> region = pbRegionCreate();
    Ref<PbDict> stores = pbDictCreate();

    Ref<PbDict> current() const {
        const pb::SharedRegionGuard guard(region);
        return stores;
    }
};

constinit pb::State<UserInformation> userInformation;

}  // namespace

PB_DEFINE_COMPONENT(pb___RuntimeUserInformation, userInformation);

PB_NEW(PbStore) pbRuntimeInfo() {
    Ref info = pbStoreCreate();
    pb::put(info, "os", pbRuntimeOsFriendlyName(pbRuntimeOs()));
    pb::put(info, "hardware", pbRuntimeHardwareFriendlyName(pbRuntimeHardware()));
    pb::put(info, "variant", pbRuntimeVariantFriendlyName(pbRuntimeVariant()));
    pb::put(info, "product", pbRuntimeVersionProductName());
    pb::put(info, "friendlyName", pbRuntimeVersionProductFriendlyName());
    pb::put(info, "version", pbRuntimeVersionProductVersion());
    pb::put(info, "versionMajor", pbRuntimeVersionProductVersionMajor());
    pb::put(info, "versionMinor", pbRuntimeVersionProductVersionMinor());
    pb::put(info, "versionRelease", pbRuntimeVersionProductVersionRelease());
    pb::put(info, "buildTime", pb::format("%~o", pbRuntimeVersionProductBuildTime()));
    pb::put(info, "compatibility", pbModuleVersionCompatibility(Ref(pbModuleVersion(pbModule()))));
    pb::put(info, "applicationIdentifier", pbRuntimeVersionApplicationIdentifier());
    pb::put(info, "applicationFriendlyName", pbRuntimeVersionApplicationFriendlyName());
    pb::put(info, "applicationVersion", pbRuntimeVersionApplicationVersion());
    pb::put(info, "computerName", pbRuntimeComputerName());
    pb::put(info, "operatingSystemInfo", pbRuntimeOperatingSystemInfo());
    pb::put(info, "cpuInfo", pbRuntimeCpuInfo());
    pb::put(info, "startTime", pb::format("%~o", pb___TimeStarted()));
    pb::put(info, "userInformation", pbRuntimeUserInformation());
    return info;
}

PB_NEW(PbStore) pbRuntimeUserInformation() {
    Ref array = pbStoreCreateArray();
    for (const auto [key, store] : pb::entries<PbString, PbStore>(userInformation->current())) {
        Ref element = pbStoreCreate();
        pb::put(element, "key", key);
        pb::put(element, "store", store);
        pbStoreAppendStore(array.slot(), element);
    }
    return array;
}

PB_NEW(PbStore) pbRuntimeUserInformationKey(PbString* key) {
    PB_ASSERT(key);
    return pb::as<PbStore>(pbDictStringKey(userInformation->current(), key));
}

bool pbRuntimeHasUserInformationKey(PbString* key) {
    PB_ASSERT(key);
    return pbDictHasStringKey(userInformation->current(), key);
}

void pbRuntimeSetUserInformationKey(PbString* key, PbStore* store) {
    PB_ASSERT(key);
    PB_ASSERT(store);
    const pb::RegionGuard guard(userInformation->region);
    pbDictSetStringKey(userInformation->stores.slot(), key, pb::obj(store));
}

void pbRuntimeDelUserInformationKey(PbString* key) {
    PB_ASSERT(key);
    const pb::RegionGuard guard(userInformation->region);
    pbDictDelStringKey(userInformation->stores.slot(), key);
}
