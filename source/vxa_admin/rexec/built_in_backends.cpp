// The remote jobs "packageInstall" and "systemUpdate".

#include <vxa_admin/vxa_admin_function_package_install.h>
#include <vxa_admin/vxa_admin_function_system_update.h>
#include <vxa_admin/vxa_admin_rexec_function_backend.h>
#include <vxa_admin/vxa_admin_rexec_function_package_install_options.h>
#include <pb/cxx/object.hpp>

#include "base/components.hpp"
#include "execute/job.hpp"
#include "function/bounded_jobs.hpp"
#include "rexec/peer_output_bound.hpp"

namespace {

template <class Result, class Job, class... Args>
auto callWithJob(Result (*function)(Job*, Args...), PbObj* job, Args... args) {
    return function(pb::as<Job>(job), args...);
}

/// A function of a job as that of a peer.
template <auto function, class... Args>
auto onJob(PbObj* job, Args... args) {
    return callWithJob(function, job, args...);
}

Ref<VxaAdminFunctionPackageInstall> tryStartInstallation(VxaAdminRexecFunctionPackageInstallOptions* options,
                                                         vxa_admin::OutputBound* bound) {
    const Ref fileName = vxaAdminRexecFunctionPackageInstallOptionsFileName(options);
    const int64_t fileSize = vxaAdminRexecFunctionPackageInstallOptionsFileSize(options);
    const Ref upload = fileSize > 0 ? pbPathTryDecode(fileName) : nullptr;
    const Ref resource = fileSize == 0 ? resNameTryDecode(fileName) : nullptr;
    if (!upload && !resource) {
        return nullptr;
    }
    const Ref signature = vxaAdminRexecFunctionPackageInstallOptionsSignature(options);
    const Ref initiator = vxaAdminRexecFunctionPackageInstallOptionsInitiator(options);
    const Ref product = vxaAdminRexecFunctionPackageInstallOptionsProduct(options);
    return vxa_admin::createPackageInstall(upload, resource, fileSize, signature, initiator, product, nullptr, bound);
}

/// Shared with the channel that reads the job, and counted with those of all remote jobs.
Ref<vxa_admin::OutputBound> createOutputBound() {
    return pb::make<vxa_admin::OutputBound>(vxa_admin::maxHeldOutput, vxa_admin::remoteJobsPool());
}

PB_NEW(VxaAdminRexecFunctionPeer) tryCreateInstallationPeer(PbObj*, PbStore* parameters) {
    const Ref options = pb::convert(Ref(parameters), vxaAdminRexecFunctionPackageInstallOptionsTryRestore);
    const Ref bound = createOutputBound();
    const Ref job = options ? tryStartInstallation(options, bound) : nullptr;
    if (!job) {
        return nullptr;
    }
    const Ref peer = vxaAdminRexecFunctionPeerCreate(
        job.obj(), onJob<vxaAdminFunctionPackageInstallTraceCompleteAnchor>, onJob<vxaAdminFunctionPackageInstallEnd>,
        onJob<vxaAdminFunctionPackageInstallEndResult>, onJob<vxaAdminFunctionPackageInstallEndAddSignalable>,
        onJob<vxaAdminFunctionPackageInstallEndDelSignalable>, onJob<vxaAdminFunctionPackageInstallOutput>,
        onJob<vxaAdminFunctionPackageInstallOutputAddAlertable>,
        onJob<vxaAdminFunctionPackageInstallOutputDelAlertable>, onJob<vxaAdminFunctionPackageInstallWrite>,
        onJob<vxaAdminFunctionPackageInstallAbort>);
    vxa_admin::setOutputBound(peer, bound);
    return peer;
}

/// The update does without its initiator.
PB_NEW(VxaAdminRexecFunctionPeer) tryCreateUpdatePeer(PbObj*, PbStore*) {
    const Ref bound = createOutputBound();
    const Ref job = vxa_admin::createSystemUpdate(/*singleShot=*/true, nullptr, bound);
    if (!job) {
        return nullptr;
    }
    const auto refuseData = [](PbObj*, PbBuffer*) { return false; };
    const Ref peer = vxaAdminRexecFunctionPeerCreate(
        job.obj(), onJob<vxaAdminFunctionSystemUpdateTraceCompleteAnchor>, onJob<vxaAdminFunctionSystemUpdateEnd>,
        onJob<vxaAdminFunctionSystemUpdateEndResult>, onJob<vxaAdminFunctionSystemUpdateEndAddSignalable>,
        onJob<vxaAdminFunctionSystemUpdateEndDelSignalable>, onJob<vxaAdminFunctionSystemUpdateOutput>,
        onJob<vxaAdminFunctionSystemUpdateOutputAddAlertable>, onJob<vxaAdminFunctionSystemUpdateOutputDelAlertable>,
        refuseData, onJob<vxaAdminFunctionSystemUpdateAbort>);
    vxa_admin::setOutputBound(peer, bound);
    return peer;
}

struct Backends {
    Ref<VxaAdminRexecFunctionBackend> update =
        vxaAdminRexecFunctionBackendCreateCstr("systemUpdate", -1, tryCreateUpdatePeer, nullptr);
    Ref<VxaAdminRexecFunctionBackend> installation =
        vxaAdminRexecFunctionBackendCreateCstr("packageInstall", -1, tryCreateInstallationPeer, nullptr);
};

constinit pb::State<Backends> backends;

}  // namespace

PB_DEFINE_COMPONENT(vxaAdmin___RexecBuiltInBackends, backends);
