// The tools that run commands and deal with packages.

#include <pb/pb_path_file.h>
#include <pb/pb_path_stat.h>
#include <pb/pb_product.h>
#include <pb/pb_signal.h>
#include <pb/pb_sleep.h>
#include <vxa_admin/vxa_admin_execute.h>
#include <vxa_admin/vxa_admin_function_package_install.h>
#include <vxa_admin/vxa_admin_function_system_update.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/command_line.hpp>
#include <pb/cxx/path.hpp>
#include <pb/cxx/scope.hpp>
#include <pb/cxx/string.hpp>

#include <algorithm>

#include "base/regular_file.hpp"
#include "base/resource_file.hpp"
#include "base/working_directory.hpp"
#include "execute/child.hpp"
#include "function/package_signature.hpp"
#include "tools/tools.hpp"

namespace vxa_admin {
namespace {

constexpr int64_t pollMilliseconds = 50;
constexpr int64_t uploadBlockSize = 65535;

template <class Job>
struct JobKind {
    const char* name;
    bool (*end)(Job*);
    int64_t (*result)(Job*);
    PB_NEW(PbString) (*output)(Job*);
    void (*abort)(Job*);

    /// Shows the job's output until its end or the abort signal. Whether it has ended with 0.
    bool follow(Job* job, PbMessageSink* out, PbSignal* abortSignal) const {
        const auto showOutput = [&] {
            while (const Ref line = output(job)) {
                pb::say(out, "> %s", line);
            }
        };
        while (!end(job)) {
            showOutput();
            if (pbSleepTimed(abortSignal, pollMilliseconds)) {
                abort(job);
                break;
            }
        }
        // An update has the result 0 for as long as it runs.
        const int64_t outcome = end(job) ? result(job) : VXA_ADMIN_JOB_RESULT_FAILED;
        showOutput();
        pb::say(out, "%lc terminated with %i", name, outcome);
        return outcome == 0;
    }
};

constexpr JobKind<VxaAdminExecute> commands = {"vxaAdminExecute", vxaAdminExecuteEnd, vxaAdminExecuteEndResult,
                                               vxaAdminExecuteOutput, vxaAdminExecuteAbort};
constexpr JobKind<VxaAdminFunctionSystemUpdate> updates = {
    "vxaAdminFunctionSystemUpdate", vxaAdminFunctionSystemUpdateEnd, vxaAdminFunctionSystemUpdateEndResult,
    vxaAdminFunctionSystemUpdateOutput, vxaAdminFunctionSystemUpdateAbort};
constexpr JobKind<VxaAdminFunctionPackageInstall> installations = {
    "vxaAdminFunctionPackageInstall", vxaAdminFunctionPackageInstallEnd, vxaAdminFunctionPackageInstallEndResult,
    vxaAdminFunctionPackageInstallOutput, vxaAdminFunctionPackageInstallAbort};

/// "backup.sh" logs into "backup.log".
Ref<PbString> logFileOf(PbString* command) {
    const std::u32string_view text = pb::chars(command);
    const size_t dot = text.rfind('.');
    return pb::format("%s.log", pb::string(dot == 0 ? text : text.substr(0, dot)));
}

struct PackageArguments {
    Ref<PbString> fileName;
    bool local = false;  ///< The file name is that of a resource.
    Ref<PbString> signature;

    bool parse(PbVector* argv, PbMessageSink* out) {
        return pb::CommandLine(argv, out).parse({{"filename", fileName}, {"local", local}, {"signature", signature}});
    }
};

/// Null after an error message.
Ref<ResName> findResource(PbString* name, PbMessageSink* out) {
    Ref resource = resNameTryDecode(name);
    if (!resource) {
        pb::fail(out, "%s is no valid resource!", name);
    } else if (!resFileExists(resource)) {
        pb::fail(out, "resource can not be found: %s", name);
        resource = nullptr;
    }
    return resource;
}

/// Why the package that the arguments name fails its check, or null: what `signature` says and `install` explains.
Ref<PbString> signatureFailure(const PackageArguments& package) {
    if (!package.local) {
        const Ref path = pbPathTryDecode(package.fileName);
        return path ? packageSignatureFailure(path, package.fileName, package.signature, nullptr)
                    : pb::format("pbPathTryDecode(%s) failed", package.fileName);
    }
    const Ref resource = resNameTryDecode(package.fileName);
    // Checked as it is opened, since others may be able to change what its name leads to.
    const pb::Descriptor file = resource ? openResource(resource) : pb::Descriptor();
    return file ? packageSignatureFailure(pb::path(descriptorName(file.get())), package.fileName, package.signature,
                                          nullptr)
                : pb::format("resource can not be resolved: %s", package.fileName);
}

Ref<VxaAdminFunctionPackageInstall> startInstallation(PbPath* path, ResName* resource, int64_t size,
                                                      PbString* signature) {
    const Ref product = pb::string(PB_PRODUCT_NAME);
    return vxaAdminFunctionPackageInstallCreate(path, resource, size, signature, product, product, nullptr);
}

bool upload(PbByteSource* source, int64_t size, VxaAdminFunctionPackageInstall* job) {
    for (int64_t remaining = size; remaining > 0;) {
        Ref block = pbBufferCreate();
        const int64_t count = pbByteSourceRead(source, block.slot(), std::min(remaining, uploadBlockSize));
        if (count == 0 || pbByteSourceError(source) || !vxaAdminFunctionPackageInstallWrite(job, block)) {
            return false;
        }
        remaining -= count;
    }
    return true;
}

/// The job checked its own copy of the package, and traced why it refused; the person at the tool is told too.
bool followInstallation(VxaAdminFunctionPackageInstall* job, const PackageArguments& package, PbMessageSink* out,
                        PbSignal* abortSignal) {
    if (installations.follow(job, out, abortSignal)) {
        return true;
    }
    if (vxaAdminFunctionPackageInstallEndResult(job) == VXA_ADMIN_JOB_RESULT_BAD_SIGNATURE) {
        const Ref failure = signatureFailure(package);
        pb::fail(out, "the package was not installed: %s",
                 failure ? failure : pb::string("its signature did not match"));
    }
    return false;
}

bool installFile(const PackageArguments& package, PbMessageSink* out, PbSignal* abortSignal) {
    const Ref path = pbPathTryDecode(package.fileName);
    const Ref status = pb::convert(path, pbPathStat);
    if (!status) {
        return pb::fail(out, "pbPathStat(%s) failed", package.fileName);
    }
    const int64_t size = pbStatSize(status);
    if (size < 1) {
        return pb::fail(out, "file %s is too small for installation: %i", package.fileName, size);
    }
    const Ref source = openRegularFile(path);
    if (!source) {
        return pb::fail(out, "byte source could not be opened for %o", path);
    }
    const Ref job = startInstallation(path, nullptr, size, package.signature);
    if (!upload(source, size, job)) {
        vxaAdminFunctionPackageInstallAbort(job);
        return pb::fail(out, "file %s could not be copied for installation", package.fileName);
    }
    return followInstallation(job, package, out, abortSignal);
}

}  // namespace

bool executeTool(PbVector* argv, PbMessageSink* out, PbSignal* abortSignal) {
    Ref<PbString> command;
    bool daemonize = false;
    bool replace = false;
    if (!pb::CommandLine(argv, out).parse({{"cmd", command}, {"daemonize", daemonize}, {"replace", replace}})) {
        return false;
    }
    if (!command) {
        return pb::fail(out, "you need to specify a command to execute!");
    }
    Ref options = vxaAdminExecuteOptionsCreate(command);
    vxaAdminExecuteOptionsSetReplaceParent(options.slot(), replace);
    const Ref log = logFileOf(command);
    if (daemonize) {
        // The job opens it again by the same rule, but could not say why it refuses.
        if (Ref<PbString> reason; !openDaemonLog(log, &reason)) {
            return pb::fail(out, "cannot write the log %s: %s", log, reason);
        }
        vxaAdminExecuteOptionsSetDaemonize(options.slot(), true);
        vxaAdminExecuteOptionsSetDaemonizeLog(options.slot(), log);
    }
    const Ref job = vxaAdminExecuteTryCreate(options, nullptr);
    if (!job) {
        return pb::fail(out, "vxaAdminExecuteTryCreate( %s ) failed!", command);
    }
    if (!daemonize) {
        return commands.follow(job, out, abortSignal);
    }
    pb::say(out, "waiting for parent process to be aborted with ctrl-c - logging into %s", log);
    pbSleep(abortSignal);
    return true;
}

bool updateTool(PbVector* argv, PbMessageSink* out, PbSignal* abortSignal) {
    bool vornixOnly = false;
    bool singleShot = false;
    if (!pb::CommandLine(argv, out).parse({{"vornix-only", vornixOnly}, {"single-shot", singleShot}})) {
        return false;
    }
    const Ref job = vxaAdminFunctionSystemUpdateCreate(singleShot, vornixOnly, nullptr, nullptr);
    return updates.follow(job, out, abortSignal);
}

bool installTool(PbVector* argv, PbMessageSink* out, PbSignal* abortSignal) {
    PackageArguments package;
    if (!package.parse(argv, out)) {
        return false;
    }
    if (!package.fileName) {
        return pb::fail(out, "filename needs to be specified!");
    }
    if (!package.local) {
        return installFile(package, out, abortSignal);
    }
    const Ref resource = findResource(package.fileName, out);
    return resource &&
           followInstallation(startInstallation(nullptr, resource, 0, package.signature), package, out, abortSignal);
}

bool signatureTool(PbVector* argv, PbMessageSink* out, PbSignal*) {
    PackageArguments package;
    if (!package.parse(argv, out)) {
        return false;
    }
    if (!package.fileName) {
        return pb::fail(out, "parameter --filename expected!");
    }
    if (!package.signature) {
        return pb::fail(out, "parameter --signature expected!");
    }
    // A name that can lead to no file is refused before the check, which alone can say that a signature failed.
    if (package.local && !findResource(package.fileName, out)) {
        return false;
    }
    if (!package.local && !Ref(pbPathTryDecode(package.fileName))) {
        return pb::fail(out, "pbPathTryDecode(%s) failed", package.fileName);
    }
    if (const Ref failure = signatureFailure(package)) {
        pb::fail(out, "%s", failure);
        return pb::fail(out, "signature was NOT verified!");
    }
    return pb::say(out, "signature was verified");
}

}  // namespace vxa_admin
