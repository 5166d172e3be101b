#include <vxa_admin/vxa_admin_function_package_install.h>

#include <main/main.h>
#include <pb/pb_runtime_version.h>
#include <pb/cxx/path.hpp>
#include <pb/cxx/string.hpp>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/installations.hpp"
#include "base/waiting_calls.hpp"
#include "base/working_directory.hpp"
#include "function/bounded_jobs.hpp"
#include "function/command_job.hpp"
#include "function/package_file.hpp"
#include "function/package_signature.hpp"
#include "function/service_stop.hpp"

namespace vxa_admin {
namespace {

/// Null for a path in which the shell would find something to interpret even between double quotes.
Ref<PbString> quotableText(PbPath* path) {
    const Ref text = pbPathPlatformTryEncode(path);
    return text && pb::chars(text).find_first_of(U"\"\\$`") == std::u32string_view::npos ? text : nullptr;
}

/// Has the command wait for the end of this process, and write its output beside the package.
void detach(Ref<VxaAdminExecuteOptions>& options, const PackageFile& package, const tr::Stream& trace) {
    const Ref text = pbPathPlatformTryEncode(package.path());
    const std::u32string_view place = text ? pb::chars(text) : std::u32string_view();
    if (place.find(U".rpm", 1) != place.npos) {
        const Ref log = pb::format("%slog", pb::string(place.substr(0, place.size() - 3)));
        trace.text("vxaAdminExecuteOptionsSetDaemonizeLog( %s )", log);
        vxaAdminExecuteOptionsSetDaemonizeLog(options.slot(), package.pathForChild(log));
    }
    vxaAdminExecuteOptionsSetDaemonize(options.slot(), true);
    vxaAdminExecuteOptionsSetReplaceParent(options.slot(), true);
}

[[noreturn]] void endThisProcess(const tr::Stream& trace) {
    trace.text("vxaAdmin___FunctionPackageInstallImpStateReceive(runAsDaemon): now terminating");
    mainTerminate();
    // Not exit(), whose handlers would pull libraries out from under the threads that still run.
    std::fflush(stdout);
    std::_Exit(EXIT_SUCCESS);
}

class PackageInstallImp : public pb::Object<PackageInstallImp>, public CommandJob {
public:
    static constexpr char sortName[] = "VXA_ADMIN___FUNCTION_PACKAGE_INSTALL_IMP";

    PackageInstallImp(PbString* signature, PbString* product, TrAnchor* anchor, Ref<OutputBound> bound,
                      std::optional<DescriptorShare> descriptors)
        : CommandJob("VXA_ADMIN_FUNCTION_PACKAGE_INSTALL", anchor, VXA_ADMIN_JOB_RESULT_FAILED, std::move(bound),
                     std::move(descriptors)),
          signature_(signature),
          product_(product) {
        trace().text("[vxaAdmin___FunctionPackageInstallImpCreate()]");
    }

    /// Without a package, the job ends at once.
    void start(std::unique_ptr<PackageFile> package, PbString* initiator);
    bool write(PbBuffer* data);
    void halt();

private:
    void run();
    bool belongsTo(PbString* product) const;
    void checkApart();
    void check(int content, const ShippedContent* optionalShipped);
    void install();
    void stopServiceApart();
    enum class Stage { receiving, checking, checked, stoppingService, serviceStopped };
    /// Moves on to the stage, whose step moves it on again in its turn.
    void runApart(Stage stage, std::function<void()> step);
    void launch();
    void followInstallation();
    void finish(int64_t result);
    void retire();

    const Ref<PbString> signature_;
    const Ref<PbString> product_;
    bool isOwnProduct_ = false;
    bool initiatorIsProduct_ = false;
    std::atomic<bool> haltRequested_ = false;
    /// Set as the job retires, for a step that runs apart from the job's process.
    std::atomic<bool> isOver_ = false;
    std::atomic<Stage> stage_ = Stage::receiving;
    // Written by a step before it moves the stage on. The job's process traces them, and so never once it is over.
    Ref<PbString> copyFailure_;
    bool signatureMatches_ = false;
    std::vector<Ref<PbString>> checkFailures_;
    ServiceStop serviceStopOutcome_;

    const Ref<PbMonitor> monitor_ = pbMonitorCreate();
    std::unique_ptr<PackageFile> package_;      ///< Null once the job is over. Guarded by the monitor.
    Ref<VxaAdminExecuteOptions> installation_;  ///< Once the package has been checked. Guarded by the monitor.
};

void PackageInstallImp::start(std::unique_ptr<PackageFile> package, PbString* initiator) {
    setProcess(pb::process<&PackageInstallImp::run>(this, "vxaAdmin___FunctionPackageInstallImpProcessFunc"));
    const pb::MonitorGuard guard(monitor_);
    package_ = std::move(package);
    if (package_) {
        initiatorIsProduct_ = initiator && belongsTo(initiator);
        isOwnProduct_ = belongsTo(Ref(pbRuntimeVersionProductName()));
        if (isOwnProduct_) {
            package_->keep();
        }
        vxaAdmin___AddFunctionPackageInstall(pb::obj(this),
                                             [](PbObj* self) { pb::as<PackageInstallImp>(self)->abort(); });
        trace().text("[vxaAdmin___FunctionPackageInstallImpCreate() before leave]");
    }
    trace().text("[vxaAdmin___FunctionPackageInstallImpCreate() after leave]");
    schedule();
}

bool PackageInstallImp::belongsTo(PbString* product) const {
    return product_ ? pb::equal(product_, product)
                    : pb::chars(package_->name()).find(pb::chars(product)) != std::u32string_view::npos;
}

bool PackageInstallImp::write(PbBuffer* data) {
    const pb::MonitorGuard guard(monitor_);
    if (!package_ || !package_->append(data)) {
        return false;
    }
    if (package_->isComplete()) {
        schedule();
    }
    return true;
}

void PackageInstallImp::halt() {
    haltRequested_ = true;
    schedule();
}

void PackageInstallImp::run() {
    const pb::MonitorGuard guard(monitor_);
    const bool aborted = takeAbortRequest();
    if (aborted) {
        trace().text("[vxaAdmin___FunctionPackageInstallImpProcessFunc()] extAbort = true");
    }

    if (!package_) {
        finish(VXA_ADMIN_JOB_RESULT_FAILED);
    } else if (hasStartedCommand()) {
        followInstallation();
    } else if (aborted) {
        retire();
        setResult(VXA_ADMIN_JOB_RESULT_ABORTED);
    } else if (haltRequested_ && !(initiatorIsProduct_ && package_->isComplete())) {
        // A product that updates itself goes away in the course of that, so its job does without it, unless there is
        // still data to wait for. The stop's step sees it retired before the trace tells of it.
        retire();
        trace().text("[vxaAdmin___FunctionPackageInstallImpProcessFunc()] extHalt = true");
    } else if (stage_ == Stage::serviceStopped) {
        traceServiceStop(serviceStopOutcome_, product_, trace());
        launch();
    } else if (stage_ == Stage::checked) {
        install();
    } else if (stage_ == Stage::receiving && package_->isComplete()) {
        checkApart();
    }
}

/// Copying a big shipped package and hashing it take seconds, and every process homed on this job's worker would wait
/// with them. Both go through a descriptor of their own, since a stop meanwhile deletes the file.
void PackageInstallImp::checkApart() {
    const auto content = std::make_shared<const pb::Descriptor>(package_->shareContent());
    runApart(Stage::checking, [job = Ref(this), content, shipped = package_->takeShippedContent()] {
        if (job->isOver_) {
            return;  // stopped while it waited for its turn
        }
        job->check(content->get(), shipped.get());
        job->stage_ = Stage::checked;
        job->schedule();
    });
}

/// On the step's thread. A stop during the copy ends it at its next piece.
void PackageInstallImp::check(int content, const ShippedContent* optionalShipped) {
    const Wanted wanted = [this] { return !isOver_; };
    const bool copied = !optionalShipped || optionalShipped->copyInto(content, wanted);
    if (!wanted()) {
        return;
    }
    if (!copied) {
        copyFailure_ =
            pb::format("[vxaAdmin___FunctionPackageInstallImpCreate()] copying %o failed!", optionalShipped->origin());
    } else {
        signatureMatches_ = packageSignatureMatches(pb::path(descriptorName(content)), signature_,
                                                    [this](PbString* line) { checkFailures_.emplace_back(line); });
    }
}

void PackageInstallImp::install() {
    if (copyFailure_) {
        trace().failure("%s", copyFailure_);
        finish(VXA_ADMIN_JOB_RESULT_FAILED);
        return;
    }
    for (PbString* line : checkFailures_) {
        trace().failure("%s", line);
    }
    if (!signatureMatches_) {
        trace().failure("[vxaAdmin___FunctionPackageInstallImpSignaturesCheck()] signature did not match!");
        finish(VXA_ADMIN_JOB_RESULT_BAD_SIGNATURE);
        return;
    }
    const Ref path = quotableText(package_->commandPath());
    if (!path) {
        trace().failure("[vxaAdmin___FunctionPackageInstallImpStateNull()] pbPathPlatformTryEncode(%o)",
                        package_->path());
        finish(VXA_ADMIN_JOB_RESULT_CANNOT_START);
        return;
    }

    installation_ = vxaAdminExecuteOptionsCreate(pb::format("yum localinstall -y \"%s\"", path));
    if (isOwnProduct_) {
        detach(installation_, *package_, trace());
    } else if (product_) {
        return stopServiceApart();
    }
    launch();
}

/// systemctl may take long while systemd is busy, and every process homed on this job's worker would wait with it.
void PackageInstallImp::stopServiceApart() {
    runApart(Stage::stoppingService, [job = Ref(this)] {
        job->serviceStopOutcome_ = stopService(job->product_, [&job] { return !job->isOver_; });
        job->stage_ = Stage::serviceStopped;
        job->schedule();
    });
}

/// A stop or an abort meanwhile ends the job at once; the command that runs then is left to end, and none follows it.
void PackageInstallImp::runApart(Stage stage, std::function<void()> step) {
    stage_ = stage;
    if (!runJobStep(pb::obj(this), std::move(step))) {
        // The module halts, and aborts its jobs.
        retire();
        setResult(VXA_ADMIN_JOB_RESULT_ABORTED);
    }
}

void PackageInstallImp::launch() {
    if (!startCommand(installation_, package_->locks())) {
        trace().failure("[vxaAdmin___FunctionPackageInstallImpStateNull()] vxaAdminExecuteTryCreate failed");
        finish(VXA_ADMIN_JOB_RESULT_CANNOT_START);
    } else if (isOwnProduct_) {
        endThisProcess(trace());
    }
}

void PackageInstallImp::followInstallation() {
    const std::optional result = followCommand([this](PbString* line) {
        trace().text("[vxaAdmin___FunctionPackageInstallImpStateInstall()] stdout: %s", line);
        queueOutput(line);
    });
    if (!result) {
        return;
    }
    if (commandWasLetGo()) {
        // The command may read the file still.
        trace().text("[vxaAdmin___FunctionPackageInstallImpStateInstall()] vxaAdminExecute let go, package kept");
        package_->keep();
    } else {
        package_->installationHasRun();
    }
    if (*result != 0) {
        trace().failure("[vxaAdmin___FunctionPackageInstallImpStateInstall()] vxaAdminExecute failed with %i", *result);
    }
    finish(*result);
}

void PackageInstallImp::finish(int64_t result) {
    trace().text("[vxaAdmin___FunctionPackageInstallImpStateEnd()]");
    retire();
    setResult(result);
    announceEnd();
}

/// Comes before the result, so that whoever sees that can upload the same name again.
void PackageInstallImp::retire() {
    isOver_ = true;
    package_ = nullptr;
    haltProcess();
    vxaAdmin___DelFunctionPackageInstall(pb::obj(this));
}

}  // namespace
}  // namespace vxa_admin

struct VxaAdminFunctionPackageInstall : pb::Object<VxaAdminFunctionPackageInstall> {
    Ref<vxa_admin::PackageInstallImp> imp;

    /// An installation that has started runs on, and must not wait for a reader.
    ~VxaAdminFunctionPackageInstall() {
        imp->halt();
        imp->dropOutput();
    }
};
PB_DEFINE_CLASS(VxaAdminFunctionPackageInstall, vxaAdminFunctionPackageInstall, VXA_ADMIN_FUNCTION_PACKAGE_INSTALL);
void vxaAdminFunctionPackageInstallTraceCompleteAnchor(VxaAdminFunctionPackageInstall* install, TrAnchor* anchor) {
    PB_ASSERT(install);
    install->imp->trace().complete(anchor);
}

bool vxaAdminFunctionPackageInstallEnd(VxaAdminFunctionPackageInstall* install) {
    PB_ASSERT(install);
    return pbSignalAsserted(install->imp->endSignal());
}

int64_t vxaAdminFunctionPackageInstallEndResult(VxaAdminFunctionPackageInstall* install) {
    PB_ASSERT(install);
    return install->imp->result();
}

void vxaAdminFunctionPackageInstallEndAddSignalable(VxaAdminFunctionPackageInstall* install, PbSignalable* signalable) {
    PB_ASSERT(install);
    pbSignalAddSignalable(install->imp->endSignal(), signalable);
}

void vxaAdminFunctionPackageInstallEndDelSignalable(VxaAdminFunctionPackageInstall* install, PbSignalable* signalable) {
    PB_ASSERT(install);
    pbSignalDelSignalable(install->imp->endSignal(), signalable);
}

PB_NEW(PbString) vxaAdminFunctionPackageInstallOutput(VxaAdminFunctionPackageInstall* install) {
    PB_ASSERT(install);
    return install->imp->takeOutput();
}

void vxaAdminFunctionPackageInstallOutputAddAlertable(VxaAdminFunctionPackageInstall* install, PbAlertable* alb) {
    PB_ASSERT(install);
    PB_ASSERT(alb);
    pbAlertAddAlertable(install->imp->outputAlert(), alb);
}

void vxaAdminFunctionPackageInstallOutputDelAlertable(VxaAdminFunctionPackageInstall* install, PbAlertable* alb) {
    PB_ASSERT(install);
    PB_ASSERT(alb);
    pbAlertDelAlertable(install->imp->outputAlert(), alb);
}

namespace {

/// The imp is the job's, whose package comes from exactly one of the two.
Ref<VxaAdminFunctionPackageInstall> startPackageInstall(Ref<vxa_admin::PackageInstallImp> imp, PbPath* optFilePath,
                                                        ResName* optRes, int64_t fileSize, PbString* initiator) {
    PB_ASSERT_AS(!optFilePath != !optRes, "PB_BOOL_FROM( optFilePath ) != PB_BOOL_FROM( optRes )");
    PB_ASSERT(fileSize >= 0);
    using vxa_admin::PackageFile;
    imp->start(optRes ? PackageFile::fromResource(optRes, imp->trace())
                      : PackageFile::forUpload(optFilePath, fileSize, imp->trace()),
               initiator);
    return pb::make<VxaAdminFunctionPackageInstall>(imp);
}

}  // namespace

Ref<VxaAdminFunctionPackageInstall> vxa_admin::createPackageInstall(PbPath* optFilePath, ResName* optRes,
                                                                    int64_t fileSize, PbString* signature,
                                                                    PbString* initiator, PbString* product,
                                                                    TrAnchor* anchor, OutputBound* bound) {
    PB_ASSERT(bound);
    std::optional descriptors = DescriptorShare::tryTake(descriptorsOfAPackage + descriptorsOfACommand);
    if (!descriptors) {
        return nullptr;
    }
    const Ref imp = pb::make<PackageInstallImp>(signature, product, anchor, bound, std::move(descriptors));
    return startPackageInstall(imp, optFilePath, optRes, fileSize, initiator);
}

PB_NEW(VxaAdminFunctionPackageInstall) vxaAdminFunctionPackageInstallCreate(PbPath* optFilePath, ResName* optRes,
                                                                            int64_t fileSize, PbString* signature,
                                                                            PbString* initiator, PbString* product,
                                                                            TrAnchor* anchor) {
    const Ref bound = pb::make<vxa_admin::OutputBound>(vxa_admin::unboundedOutput);
    const Ref imp = pb::make<vxa_admin::PackageInstallImp>(signature, product, anchor, bound, std::nullopt);
    return startPackageInstall(imp, optFilePath, optRes, fileSize, initiator);
}

bool vxaAdminFunctionPackageInstallWrite(VxaAdminFunctionPackageInstall* install, PbBuffer* data) {
    PB_ASSERT(install);
    PB_ASSERT(data);
    return install->imp->write(data);
}

void vxaAdminFunctionPackageInstallAbort(VxaAdminFunctionPackageInstall* install) {
    PB_ASSERT(install);
    install->imp->abort();
}
