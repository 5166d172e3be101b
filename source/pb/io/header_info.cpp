/*
 * Holds optional facts about a product and the time of generation, and converts them to and from a
 * store. Two tables link each store key to a field, one for texts with their validators and one
 * for times, and both conversions walk the same tables. Restoring is all or nothing: a missing key
 * leaves its field null, but one invalid value rejects the whole store.
 */
#include <pb/pb_header_info.h>

#include <pb/pb_runtime_validate.h>
#include <pb/pb_runtime_version.h>
#include <pb/pb_time.h>
#include <pb/cxx/options.hpp>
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
    // A pointer to member, so one loop can serve all text fields of whichever object it is applied
    // to.
    Ref<PbString> PbHeaderInfo::*member;
    bool (*isValid)(PbString*);
};

struct TimeField {
    const char* key;
    Ref<PbTime> PbHeaderInfo::*member;
};

// The keys are what `pbHeaderInfoStore` writes and `pbHeaderInfoTryRestore` looks up; after
// renaming one, stores written with the old key would lose that value on restoring.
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

PB_DEFINE_CREATE(PbHeaderInfo, pbHeaderInfoCreate, pbHeaderInfoCreateFrom);

PB_NEW(PbHeaderInfo) pbHeaderInfoGenerate() {
    // The arguments fill the fields in the order of their declaration, so reordering the struct
    // would mix up values of the same type without a compile error.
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
        // An absent time gets no entry, as there is nothing to convert to a string.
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
        // Only a text that is present is validated, so absence isn't an error.
        if (text && !field.isValid(text)) {
            return nullptr;
        }
        info.get()->*field.member = text;
    }
    for (const TimeField& field : timeFields) {
        const Ref text = pb::readText(store, field.key);
        const Ref time = text ? pbTimeTryCreateFromString(text) : nullptr;
        // Tells a missing key from an unreadable time: both leave `time` null, but only the second
        // had a text.
        if (text && !time) {
            return nullptr;
        }
        info.get()->*field.member = time;
    }
    return info;
}

// The three text setters check with the same validators as `textFields`. Keep both in step, or a
// value accepted here could be refused when its store is restored.
PB_DEFINE_CHECKED_OPTIONAL(
    PbHeaderInfo,
    pbHeaderInfoProductName,
    pbHeaderInfoSetProductName,
    pbHeaderInfoHasProductName,
    pbHeaderInfoDelProductName,
    productName,
    pbRuntimeValidateProductName(productName));
PB_DEFINE_CHECKED_OPTIONAL(
    PbHeaderInfo,
    pbHeaderInfoProductFriendlyName,
    pbHeaderInfoSetProductFriendlyName,
    pbHeaderInfoHasProductFriendlyName,
    pbHeaderInfoDelProductFriendlyName,
    productFriendlyName,
    pbRuntimeValidateProductFriendlyName(productFriendlyName));
PB_DEFINE_CHECKED_OPTIONAL(
    PbHeaderInfo,
    pbHeaderInfoProductVersion,
    pbHeaderInfoSetProductVersion,
    pbHeaderInfoHasProductVersion,
    pbHeaderInfoDelProductVersion,
    productVersion,
    pbRuntimeValidateProductVersion(productVersion));
PB_DEFINE_OPTIONAL(
    PbHeaderInfo,
    pbHeaderInfoProductBuildTime,
    pbHeaderInfoSetProductBuildTime,
    pbHeaderInfoHasProductBuildTime,
    pbHeaderInfoDelProductBuildTime,
    productBuildTime);
PB_DEFINE_OPTIONAL(
    PbHeaderInfo,
    pbHeaderInfoGenerateTime,
    pbHeaderInfoSetGenerateTime,
    pbHeaderInfoHasGenerateTime,
    pbHeaderInfoDelGenerateTime,
    generateTime);
