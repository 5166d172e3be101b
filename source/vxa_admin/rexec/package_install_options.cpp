#include <vxa_admin/vxa_admin_rexec_function_package_install_options.h>

#include <pb/pb_string.h>
#include <pb/cxx/options.hpp>
#include <pb/cxx/store.hpp>

struct VxaAdminRexecFunctionPackageInstallOptions : pb::Object<VxaAdminRexecFunctionPackageInstallOptions> {
    Ref<PbString> fileName;
    int64_t fileSize;
    Ref<PbString> signature;
    Ref<PbString> initiator;
    Ref<PbString> product;
};
PB_DEFINE_CLASS(VxaAdminRexecFunctionPackageInstallOptions, vxaAdminRexecFunctionPackageInstallOptions,
                VXA_ADMIN_REXEC_FUNCTION_PACKAGE_INSTALL_OPTIONS);

namespace {

using Options = VxaAdminRexecFunctionPackageInstallOptions;

bool hasText(PbString* string) {
    return string && pbStringLength(string) > 0;
}

}  // namespace

PB_DEFINE_REQUIRED(
    Options,
    vxaAdminRexecFunctionPackageInstallOptionsFileName,
    vxaAdminRexecFunctionPackageInstallOptionsSetFileName,
    fileName);
PB_DEFINE_REQUIRED(
    Options,
    vxaAdminRexecFunctionPackageInstallOptionsSignature,
    vxaAdminRexecFunctionPackageInstallOptionsSetSignature,
    signature);
PB_DEFINE_REQUIRED(
    Options,
    vxaAdminRexecFunctionPackageInstallOptionsInitiator,
    vxaAdminRexecFunctionPackageInstallOptionsSetInitiator,
    initiator);
PB_DEFINE_OPTIONAL(
    Options,
    vxaAdminRexecFunctionPackageInstallOptionsProduct,
    vxaAdminRexecFunctionPackageInstallOptionsSetProduct,
    vxaAdminRexecFunctionPackageInstallOptionsHasProduct,
    vxaAdminRexecFunctionPackageInstallOptionsDelProduct,
    product);

PB_NEW(Options) vxaAdminRexecFunctionPackageInstallOptionsCreate(PbString* fileName, int64_t fileSize,
                                                                 PbString* signature, PbString* initiator,
                                                                 PbString* product) {
    PB_ASSERT_AS(hasText(fileName), "hasText( fileName )");
    PB_ASSERT(fileSize >= 0);
    PB_ASSERT_AS(hasText(signature), "hasText( signature )");
    PB_ASSERT_AS(hasText(initiator), "hasText( initiator )");
    return pb::make<Options>(fileName, fileSize, signature, initiator, product);
}

PB_NEW(Options) vxaAdminRexecFunctionPackageInstallOptionsCreateFrom(Options* source) {
    return pb::copy(source);
}

PB_NEW(PbStore) vxaAdminRexecFunctionPackageInstallOptionsStore(Options* options) {
    PB_ASSERT(options);
    Ref store = pbStoreCreate();
    pb::put(store, "fileName", options->fileName);
    pb::put(store, "fileSize", options->fileSize);
    pb::put(store, "initiator", options->initiator);
    pb::put(store, "signature", options->signature);
    pb::put(store, "product", options->product);
    return store;
}

PB_NEW(Options) vxaAdminRexecFunctionPackageInstallOptionsTryRestore(PbStore* store) {
    PB_ASSERT(store);
    const Ref fileName = pb::readText(store, "fileName");
    const std::optional fileSize = pb::readInt(store, "fileSize", 0);
    const Ref signature = pb::readText(store, "signature");
    const Ref initiator = pb::readText(store, "initiator");
    if (!hasText(fileName) || !fileSize || !hasText(signature) || !hasText(initiator)) {
        return nullptr;
    }
    return pb::make<Options>(fileName, *fileSize, signature, initiator, pb::readText(store, "product"));
}

int64_t vxaAdminRexecFunctionPackageInstallOptionsFileSize(Options* options) {
    PB_ASSERT(options);
    return options->fileSize;
}

void vxaAdminRexecFunctionPackageInstallOptionsSetFileSize(Options** options, int64_t fileSize) {
    PB_ASSERT(fileSize > 0);
    pb::unshare(options).fileSize = fileSize;
}
