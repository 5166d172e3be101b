/*
 * Prepares the process for the tests: it refuses to run outside the sandbox, chooses the runtime's
 * flags, starts the runtime and loads the module under test. The runtime has to be up before the
 * module is loaded.
 */
#include "support/runtime.hpp"

#include <pb/pb_runtime_modules.h>
#include <pb/cxx/string.hpp>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace test {
namespace {

constexpr int64_t unloadTimeoutMs = 20000;

void printLine(const PbChar* chars, int64_t length) {
    std::string line;
    for (const PbChar ch : std::u32string_view(chars, length)) {
        // Each character beyond ASCII becomes one question mark.
        line += ch < 0x80 ? static_cast<char>(ch) : '?';
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace

void requireSandbox() {
    if (access("/run/vornixad-sandbox", F_OK) != 0) {
        std::fputs("This test can change the machine. Run it through scripts/sandbox.\n", stderr);
        std::exit(2);
    }
}

int64_t defaultRuntimeFlags() {
    constexpr int64_t leakReports = PB_RUNTIME_FLAG_OBJECT_DATABASE | PB_RUNTIME_FLAG_OBJECT_ORIGIN |
                                    PB_RUNTIME_FLAG_SNAPSHOT_OBJECT | PB_RUNTIME_FLAG_SNAPSHOT_OBJECT_TOSTRING |
                                    PB_RUNTIME_FLAG_SNAPSHOT_OBJECT_LOG;
    // Not always on: the object database's lock would order all threads and so hide races from the sanitizer.
    return PB_RUNTIME_FLAG_SERVER | (std::getenv("VORNIXAD_TRACE_LEAKS") ? leakReports : 0);
}

void startRuntime(int64_t flags, const char* module) {
    // VORNIXAD_BUILD_DIR has to be set, since a string cannot be made from null.
    const std::string binDirectory = std::string(std::getenv("VORNIXAD_BUILD_DIR")) + "/bin/";
    // The false leaves a path alone that the environment already gives.
    setenv("QX_VORNIXAD_BIN_PATH", binDirectory.c_str(), false);
    pbRuntimeStartup(flags, unloadTimeoutMs, printLine, nullptr, nullptr, nullptr);
    if (Ref<PbString> reason; !pb___RuntimeTryLoadModuleWithReason(pb::string(module), reason.slot())) {
        std::fprintf(stderr, "Cannot load the module %s: %s\n", module, pb::utf8(reason).c_str());
        // _Exit ends the process without exit handlers or the destructors of static objects, which
        // would otherwise run while the runtime is still up.
        std::_Exit(2);
    }
}

void exitAfterShutdown(int status) {
    pbRuntimeShutdown();
    _exit(status);
}

}  // namespace test
