#include "runtime.hpp"

#include <pb/pb_path_trust.h>
#include <pb/pb_runtime.h>
#include <pb/pb_runtime_modules.h>
#include <pb/cxx/path.hpp>
#include <pb/cxx/scope.hpp>
#include <pb/cxx/string.hpp>

#include <fcntl.h>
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
    const std::string refusal = std::string("cannot write the trace to ") + file;
    Ref options = trioFileOptionsCreate();
    const Ref path = pb::path(file);
    if (path && std::string_view(file) != "-") {
        // The trace library says nothing of why it cannot write a file, so the file is opened here first, as it would
        // open it.
        Ref<PbString> reason;
        if (!pb::Descriptor(pb___PathOpenForWriting(path, O_WRONLY | O_CREAT | O_APPEND, 0600, reason.slot()))) {
            complain(refusal + ": " + pb::utf8(reason));
            return false;
        }
        trioFileOptionsSetFilename(options.slot(), path);
    }
    trace_ = path ? trioFileCreate(options, nullptr) : nullptr;
    if (!trace_) {
        complain(refusal);
        return false;
    }
    return true;
}

}  // namespace host
