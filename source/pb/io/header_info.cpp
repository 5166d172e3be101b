#include <pb/pb_header_info.h>

#include <pb/pb_runtime_validate.h>
#include <pb/pb_runtime_version.h>
#include <pb/pb_time.h>
#include <pb/cxx/object.hpp>
#include <pb/cxx/store.hpp>

struct PbHeaderInfo : pb::Object<PbHeaderInfo> {
    Ref<PbString> productName;
    Ref<PbString> productFriendlyName;
    Ref<PbString> productVersion;
    Ref<PbTime> productBuildTime;
    Ref<PbTime> generateTime;
};
PB_DEFINE_CLASS(PbHeaderInfo, pbHeaderInfo, PB_HEADER_INFO);

namespace {

struct TextField {
    const char* key;
    Ref<PbString> PbHeaderInfo::*member;
    bool (*isValid)(PbString*);
};

struct TimeField {
    const char* key;
    Ref<PbTime> PbHeaderInfo::*member;
};

constexpr TextField textFields[] = {
    {"productName", &PbHeaderInfo::productName, pbRuntimeValidateProductName},
    {"productFriendlyName", &PbHeaderInfo::productFriendlyName, pbRuntimeValidateProductFriendlyName},
    {"productVersion", &PbHeaderInfo::productVersion, pbRuntimeValidateProductVersion},
};

constexpr TimeField timeFields[] = {
    {"productBuildTime", &PbHeaderInfo::productBuildTime},
    {"generateTime", &PbHeaderInfo::generateTime},
};

}  // namespace

PB_NEW(PbHeaderInfo) pbHeaderInfoCreate() {
    return pb::make<PbHeaderInfo>();
}

PB_NEW(PbHeaderInfo) pbHeaderInfoCreateFrom(PbHeaderInfo* source) {
    return pb::copy(source);
}

PB_NEW(PbHeaderInfo) pbHeaderInfoGenerate() {
    return pb::make<PbHeaderInfo>(pbRuntimeVersionProductName(), pbRuntimeVersionProductFriendlyName(),
                                  pbRuntimeVersionProductVersion(), pbRuntimeVersionProductBuildTime(), pbTimeNow());
}

PB_NEW(PbStore) pbHeaderInfoStore(PbHeaderInfo* info) {
    PB_ASSERT(info);
    Ref store = pbStoreCreate();
    for (const TextField& field : textFields) {
        pb::put(store, field.key, info->*field.member);
    }
    for (const TimeField& field : timeFields) {
        if (PbTime* time = info->*field.member) {
            pb::put(store, field.key, pbTimeToString(time));
        }
    }
    return store;
}

PB_NEW(PbHeaderInfo) pbHeaderInfoTryRestore(PbStore* store) {
    PB_ASSERT(store);
    Ref info = pb::make<PbHeaderInfo>();
    for (const TextField& field : textFields) {
        const Ref text = pb::readText(store, field.key);
        if (text && !field.isValid(text)) {
            return nullptr;
        }
        info.get()->*field.member = text;
    }
    for (const TimeField& field : timeFields) {
        const Ref text = pb::readText(store, field.key);
        const Ref time = text ? pbTimeTryCreateFromString(text) : nullptr;
        if (text && !time) {
            return nullptr;
        }
        info.get()->*field.member = time;
    }
    return info;
}

PB_NEW(PbString) pbHeaderInfoProductName(PbHeaderInfo* info) {
    PB_ASSERT(info);
    return info->productName;
}

bool pbHeaderInfoHasProductName(PbHeaderInfo* info) {
    PB_ASSERT(info);
    return info->productName;
}

void pbHeaderInfoSetProductName(PbHeaderInfo** info, PbString* name) {
    PB_ASSERT(pbRuntimeValidateProductName(name));
    pb::unshare(info).productName = name;
}

void pbHeaderInfoDelProductName(PbHeaderInfo** info) {
    pb::unshare(info).productName = nullptr;
}

PB_NEW(PbString) pbHeaderInfoProductFriendlyName(PbHeaderInfo* info) {
    PB_ASSERT(info);
    return info->productFriendlyName;
}

bool pbHeaderInfoHasProductFriendlyName(PbHeaderInfo* info) {
    PB_ASSERT(info);
    return info->productFriendlyName;
}

void pbHeaderInfoSetProductFriendlyName(PbHeaderInfo** info, PbString* name) {
    PB_ASSERT(pbRuntimeValidateProductFriendlyName(name));
    pb::unshare(info).productFriendlyName = name;
}

void pbHeaderInfoDelProductFriendlyName(PbHeaderInfo** info) {
    pb::unshare(info).productFriendlyName = nullptr;
}

PB_NEW(PbString) pbHeaderInfoProductVersion(PbHeaderInfo* info) {
    PB_ASSERT(info);
    return info->productVersion;
}

bool pbHeaderInfoHasProductVersion(PbHeaderInfo* info) {
    PB_ASSERT(info);
    return info->productVersion;
}

void pbHeaderInfoSetProductVersion(PbHeaderInfo** info, PbString* version) {
    PB_ASSERT(pbRuntimeValidateProductVersion(version));
    pb::unshare(info).productVersion = version;
}

void pbHeaderInfoDelProductVersion(PbHeaderInfo** info) {
    pb::unshare(info).productVersion = nullptr;
}

PB_NEW(PbTime) pbHeaderInfoProductBuildTime(PbHeaderInfo* info) {
    PB_ASSERT(info);
    return info->productBuildTime;
}

bool pbHeaderInfoHasProductBuildTime(PbHeaderInfo* info) {
    PB_ASSERT(info);
    return info->productBuildTime;
}

void pbHeaderInfoSetProductBuildTime(PbHeaderInfo** info, PbTime* time) {
    PB_ASSERT(time);
    pb::unshare(info).productBuildTime = time;
}

void pbHeaderInfoDelProductBuildTime(PbHeaderInfo** info) {
    pb::unshare(info).productBuildTime = nullptr;
}

PB_NEW(PbTime) pbHeaderInfoGenerateTime(PbHeaderInfo* info) {
    PB_ASSERT(info);
    return info->generateTime;
}

bool pbHeaderInfoHasGenerateTime(PbHeaderInfo* info) {
    PB_ASSERT(info);
    return info->generateTime;
}

void pbHeaderInfoSetGenerateTime(PbHeaderInfo** info, PbTime* time) {
    PB_ASSERT(time);
    pb::unshare(info).generateTime = time;
}

void pbHeaderInfoDelGenerateTime(PbHeaderInfo** info) {
    pb::unshare(info).generateTime = nullptr;
}
