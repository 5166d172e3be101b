#include <pb/pb_runtime_install_info.h>

#include <pb/pb_path_file.h>
#include <pb/pb_runtime_validate.h>
#include <pb/pb_runtime_version.h>
#include <pb/pb_store_header.h>
#include <pb/cxx/object.hpp>
#include <pb/cxx/store.hpp>

struct PbRuntimeInstallInfo : pb::Object<PbRuntimeInstallInfo> {
    int64_t os;
    int64_t hardware;
    int64_t variant;
    Ref<PbString> productName;
    Ref<PbString> productFriendlyName;
    Ref<PbString> productVersion;
    Ref<PbString> productVendorName;
    Ref<PbString> productCopyright;
};
PB_DEFINE_CLASS(PbRuntimeInstallInfo, pbRuntimeInstallInfo, PB_RUNTIME_INSTALL_INFO);

namespace {

using Info = PbRuntimeInstallInfo;

struct TargetField {
    const char* key;
    int64_t Info::*member;
    PB_NEW(PbString) (*toIdentifier)(int64_t);
    int64_t (*fromIdentifier)(PbString*);
};

struct TextField {
    const char* key;
    Ref<PbString> Info::*member;
    bool (*isValid)(PbString*);
};

constexpr TargetField targetFields[] = {
    {"os", &Info::os, pbRuntimeOsToIdentifier, pbRuntimeOsFromIdentifier},
    {"hardware", &Info::hardware, pbRuntimeHardwareToIdentifier, pbRuntimeHardwareFromIdentifier},
    {"variant", &Info::variant, pbRuntimeVariantToIdentifier, pbRuntimeVariantFromIdentifier},
};

constexpr TextField textFields[] = {
    {"productName", &Info::productName, pbRuntimeValidateProductName},
    {"productFriendlyName", &Info::productFriendlyName, pbRuntimeValidateProductFriendlyName},
    {"productVersion", &Info::productVersion, pbRuntimeValidateProductVersion},
    {"productVendorName", &Info::productVendorName, pbRuntimeValidateProductVendorName},
    {"productCopyright", &Info::productCopyright, pbRuntimeValidateProductCopyright},
};

const Info& checked(Info* info) {
    PB_ASSERT(info);
    return *info;
}

}  // namespace

PB_NEW(PbRuntimeInstallInfo)
pb___RuntimeInstallInfoCreate(int64_t os, int64_t hardware, int64_t variant, PbString* productName,
                              PbString* productFriendlyName, PbString* productVersion, PbString* productVendorName,
                              PbString* productCopyright) {
    PB_ASSERT_AS(PB_RUNTIME_OS_OK(os), "PB_RUNTIME_OS_OK( os )");
    PB_ASSERT_AS(PB_RUNTIME_HARDWARE_OK(hardware), "PB_RUNTIME_HARDWARE_OK( hardware )");
    PB_ASSERT_AS(PB_RUNTIME_VARIANT_OK(variant), "PB_RUNTIME_VARIANT_OK( variant )");
    PB_ASSERT_AS(pbRuntimeValidateProductName(productName), "pbRuntimeValidateProductName( productName )");
    PB_ASSERT_AS(pbRuntimeValidateProductFriendlyName(productFriendlyName),
                 "pbRuntimeValidateProductFriendlyName( productFriendlyName )");
    PB_ASSERT_AS(pbRuntimeValidateProductVersion(productVersion), "pbRuntimeValidateProductVersion( productVersion )");
    PB_ASSERT_AS(pbRuntimeValidateProductVendorName(productVendorName),
                 "pbRuntimeValidateProductVendorName( productVendorName )");
    PB_ASSERT_AS(pbRuntimeValidateProductCopyright(productCopyright),
                 "pbRuntimeValidateProductCopyright( productCopyright )");
    return pb::make<Info>(os, hardware, variant, productName, productFriendlyName, productVersion, productVendorName,
                          productCopyright);
}

PB_NEW(PbStore) pbRuntimeInstallInfoStore(PbRuntimeInstallInfo* info) {
    PB_ASSERT(info);
    Ref store = pbStoreCreate();
    for (const TargetField& field : targetFields) {
        pb::put(store, field.key, field.toIdentifier(info->*field.member));
    }
    for (const TextField& field : textFields) {
        pb::put(store, field.key, info->*field.member);
    }
    return store;
}

PB_NEW(PbRuntimeInstallInfo) pbRuntimeInstallInfoTryRestore(PbStore* store) {
    PB_ASSERT(store);
    Info info{};
    for (const TargetField& field : targetFields) {
        const std::optional value = pb::readEnum(store, field.key, field.fromIdentifier);
        if (!value) {
            return nullptr;
        }
        info.*field.member = *value;
    }
    for (const TextField& field : textFields) {
        const Ref text = pb::readText(store, field.key);
        if (!text || !field.isValid(text)) {
            return nullptr;
        }
        info.*field.member = text;
    }
    return pb::copy(&info);
}

PB_NEW(PbRuntimeInstallInfo) pbRuntimeInstallInfoTryLoad() {
    return pbRuntimeInstallInfoTryLoadForProduct(Ref(pbRuntimeVersionProductName()));
}

PB_NEW(PbRuntimeInstallInfo) pbRuntimeInstallInfoTryLoadForProduct(PbString* productName) {
    return pbRuntimeInstallInfoTryLoadWithRuntimePaths(Ref(pb___RuntimePathsForProduct(0, productName)));
}

PB_NEW(PbRuntimeInstallInfo) pbRuntimeInstallInfoTryLoadWithRuntimePaths(PbRuntimePaths* paths) {
    for (const int64_t kind : {PB_RUNTIME_PATH_INSTALL, PB_RUNTIME_PATH_PRODUCT}) {
        if (Ref path = pbRuntimePathsPath(paths, kind)) {
            pbPathAppendComponentFilenameCstr(path.slot(), "install-info", -1);
            return pbRuntimeInstallInfoTryLoadFromFile(path);
        }
    }
    return nullptr;
}

PB_NEW(PbRuntimeInstallInfo) pbRuntimeInstallInfoTryLoadFromFile(PbPath* path) {
    Ref<PbStoreHeader> header;
    const Ref store = pbPathFileReadStore(path, header.slot());
    if (!store || (header && !pbStoreHeaderIsTypeSort(header, pbRuntimeInstallInfoSort()))) {
        return nullptr;
    }
    return pbRuntimeInstallInfoTryRestore(store);
}

int64_t pbRuntimeInstallInfoOs(PbRuntimeInstallInfo* info) {
    return checked(info).os;
}

int64_t pbRuntimeInstallInfoHardware(PbRuntimeInstallInfo* info) {
    return checked(info).hardware;
}

int64_t pbRuntimeInstallInfoVariant(PbRuntimeInstallInfo* info) {
    return checked(info).variant;
}

PB_NEW(PbString) pbRuntimeInstallInfoProductName(PbRuntimeInstallInfo* info) {
    return checked(info).productName;
}

PB_NEW(PbString) pbRuntimeInstallInfoProductFriendlyName(PbRuntimeInstallInfo* info) {
    return checked(info).productFriendlyName;
}

PB_NEW(PbString) pbRuntimeInstallInfoProductVersion(PbRuntimeInstallInfo* info) {
    return checked(info).productVersion;
}

PB_NEW(PbString) pbRuntimeInstallInfoProductVendorName(PbRuntimeInstallInfo* info) {
    return checked(info).productVendorName;
}

PB_NEW(PbString) pbRuntimeInstallInfoProductCopyright(PbRuntimeInstallInfo* info) {
    return checked(info).productCopyright;
}
