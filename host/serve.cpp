#include <cs/cs.h>
#include <main/main.h>
#include <pb/pb_barrier.h>
#include <pb/pb_path_file.h>
#include <pb/pb_path_trust.h>
#include <pb/cxx/message.hpp>
#include <pb/cxx/string.hpp>
#include <pb/cxx/vector.hpp>

#include <algorithm>
#include <vector>

#include "commands.hpp"
#include "console.hpp"
#include "runtime.hpp"
#include "stop_request.hpp"

namespace host {
namespace {

/// Gives the configuration, or says what is wrong with it and what to do.
Ref<PbStore> loadConfiguration(const Invocation& invocation, PbMessageSink* out) {
    const Ref path = cs___ConfigStorePath();
    if (!path) {
        complain("there is no data directory; set HOME or QX_VORNIXAD_DATA_PATH, or use --system");
        return nullptr;
    }
    // A tool that was killed while it replaced a file may have left a copy there, with a private key in it.
    pb___PathFileRemoveReplaceLeftovers(path);
    Ref configuration = cs___ConfigStoreLoadReporting(path, out);
    if (!configuration) {
        const std::string initialize = std::string("'vornixad-ldr ") +
                                       (invocation.runtimeFlags & PB_RUNTIME_FLAG_SYSTEM ? "--system " : "") +
                                       "tool ipc initialize";
        if (!pbPathFileExists(path)) {
            complain("create a configuration with " + initialize + "'");
        } else if (Ref(pb___PathSecretReadBuffer(path, -1, nullptr))) {
            complain("mend the configuration, or replace it with " + initialize + " --overwrite'");
        }
        // Otherwise the trust rule refused it, and its reason says what to mend: a new file would change nothing.
    }
    return configuration;
}

struct WatchedObject {
    Ref<PbString> name;
    Ref<CsStatus> status;
    bool up = false;
};

std::vector<WatchedObject> objectsWithStatus() {
    std::vector<WatchedObject> objects;
    for (PbString* name : pb::elements<PbString>(csObjectTableNamesVector())) {
        if (const Ref status = pb::convert(Ref(csObjectTableLookupObjectByName(name)), csObjectStatus)) {
            objects.push_back({name, status});
        }
    }
    return objects;
}

/// Reports objects going up and down until the signal is asserted.
void watchObjects(PbSignal* stop, PbMessageSink* out) {
    std::vector objects = objectsWithStatus();
    const Ref changed = pbBarrierCreate(false);
    const Ref wake = pbSignalableCreateWithBarrier(changed);
    pbSignalAddSignalable(stop, wake);
    for (pbBarrierBlock(changed); !pbSignalAsserted(stop); pbBarrierBlock(changed)) {
        for (WatchedObject& object : objects) {
            csStatusUpdateAddSignalable(object.status, wake);
            if (const bool up = csStatusUp(object.status); std::exchange(object.up, up) != up) {
                pb::say(out, "%s: %lc", object.name, up ? "up" : "down");
            }
        }
        pbBarrierPass(changed);
    }
}

}  // namespace

ExitStatus serve(const Invocation& invocation) {
    std::vector<std::string> moduleNames = {"cs", "main"};
    moduleNames.insert(moduleNames.end(), invocation.arguments.begin(), invocation.arguments.end());
    if (invocation.arguments.empty()) {
        moduleNames.push_back("ipc");
    }

    Runtime runtime(invocation.runtimeFlags | PB_RUNTIME_FLAG_SERVER);
    for (const std::string& name : moduleNames) {
        if (!pbModuleNameOk(pb::string(name))) {
            return refuseUsage(name + ": not a module name");
        }
    }
    const StopRequest stop;
    if (!runtime.traceTo(invocation.traceFile) ||
        !std::ranges::all_of(moduleNames, [&](const std::string& name) { return runtime.load(name) != nullptr; })) {
        return ExitStatus::failure;
    }
    const Ref out = createConsoleSink();
    const Ref configuration = loadConfiguration(invocation, out);
    if (!configuration) {
        return ExitStatus::failure;
    }

    pbSignalAddSignal(Ref(mainTerminateSignal()), stop.signal());
    pbSignalAddSignal(Ref(cs___ControlTerminateDbSignal()), stop.signal());
    pb::say(out, "termination identifier: %~s", pbIdentifierString(Ref(cs___ControlTerminateDbIdentifier())));
    cs___ConfigStoreApply(configuration, out);
    watchObjects(stop.signal(), out);
    return ExitStatus::success;
}

}  // namespace host
