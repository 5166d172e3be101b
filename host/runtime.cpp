#include "runtime.hpp"

#include <pb/pb_runtime.h>
#include <pb/pb_runtime_modules.h>
#include <pb/cxx/path.hpp>

#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "console.hpp"

namespace host {
namespace {

/// The runtime takes its directories from the environment, so that is where the host puts its default.
void lookForModulesBesideProgram() {
    if (std::getenv("QX_VORNIXAD_PRODUCT_PATH")) {
        return;
    }
    char buffer[PATH_MAX];
    if (const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer); length > 0) {
        const std::string program(buffer, length);
        setenv("QX_VORNIXAD_BIN_PATH", program.substr(0, program.rfind('/') + 1).c_str(), /*overwrite=*/false);
    }
}

}  // namespace

Runtime::Runtime(int64_t flags) {
    lookForModulesBesideProgram();
    pbRuntimeStartup(flags, -1, printDiagnostic, "vornixad-ldr", nullptr, nullptr);
}

Runtime::~Runtime() {
    trace_ = nullptr;
    pbRuntimeShutdown();
}

Ref<PbModule> Runtime::load(const std::string& moduleName) const {
    const Ref name = pb::string(moduleName);
    if (Ref<PbString> reason; !pb___RuntimeTryLoadModuleWithReason(name, reason.slot())) {
        complain("cannot load the module " + moduleName + ": " + pb::utf8(reason));
        return nullptr;
    }
    return pbRuntimeModule(name);
}

bool Runtime::traceTo(const char* file) {
    if (!file) {
        return true;
    }
    if (!load("trio")) {
        return false;
    }
    Ref options = trioFileOptionsCreate();
    const Ref path = pb::path(file);
    if (path && std::string_view(file) != "-") {
        trioFileOptionsSetFilename(options.slot(), path);
    }
    trace_ = path ? trioFileCreate(options, nullptr) : nullptr;
    if (!trace_ || trioFileError(trace_)) {
        const Ref reason = trace_ ? trioFileErrorReason(trace_) : nullptr;
        complain(std::string("cannot write the trace to ") + file + (reason ? ": " + pb::utf8(reason) : ""));
        return false;
    }
    return true;
}

}  // namespace host
