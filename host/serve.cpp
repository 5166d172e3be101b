#include <cs/cs.h>
#include <main/main.h>
#include <pb/pb_barrier.h>
#include <pb/pb_path_file.h>
#include <pb/pb_path_trust.h>
#include <pb/pb_runtime_paths.h>
#include <pb/cxx/message.hpp>
#include <pb/cxx/store.hpp>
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

/// Where the configuration database keeps its file; null without a data directory.
Ref<PbPath> configurationFile() {
    Ref path = pbRuntimePathsPath(Ref(pbRuntimePaths()), PB_RUNTIME_PATH_DATA);
    if (path) {
        pbPathAppendComponentFilenameCstr(path.slot(), "configuration.qxstore", -1);
    }
    return path;
}

/// Null, after an error message that says where and why, when the file does not load.
Ref<PbStore> loadConfigurationFile(PbPath* path, PbMessageSink* out) {
    Ref configuration = cs___ConfigStoreLoadFromFile(path);
    if (!configuration) {
        Ref<PbMessage> error;
        if (!Ref(pb___PathSecretReadStoreStrictly(path, nullptr, error.slot()))) {
            pbMessageSinkWriteMessage(out, error);
        } else {
            pb::fail(out, "%o: is not a configuration file", path);
        }
    }
    return configuration;
}

/// Gives the configuration, or says what is wrong with it and what to do.
Ref<PbStore> loadConfiguration(const Invocation& invocation, PbMessageSink* out) {
    const Ref path = configurationFile();
    if (!path) {
        complain("there is no data directory; set HOME or QX_VORNIXAD_DATA_PATH, or use --system");
        return nullptr;
    }
    // A tool that was killed while it replaced a file may have left a copy there, with a private key in it.
    pb___PathFileRemoveReplaceLeftovers(path);
    Ref configuration = loadConfigurationFile(path, out);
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

/// The configured objects that were created and have a status.
std::vector<WatchedObject> objectsWithStatus(PbStore* configuration) {
    std::vector<WatchedObject> objects;
    for (const pb::StoreEntry& object : pb::entries(pb::readStore(configuration, "objects"))) {
        if (const Ref status = pb::convert(Ref(csObjectTableLookupObjectByName(object.address)), csObjectStatus)) {
            objects.push_back({object.address, status});
        }
    }
    return objects;
}

bool isUp(CsStatus* status) {
    const Ref items = csStatusItems(status);
    return items && pb::readBool(Ref(csStatusItemsStore(items)), "up").value_or(false);
}

/// Reports objects going up and down until the signal is asserted.
void watchObjects(PbStore* configuration, PbSignal* stop, PbMessageSink* out) {
    std::vector objects = objectsWithStatus(configuration);
    const Ref changed = pbBarrierCreate(false);
    const Ref wake = pbSignalableCreateWithBarrier(changed);
    pbSignalAddSignalable(stop, wake);
    for (pbBarrierBlock(changed); !pbSignalAsserted(stop); pbBarrierBlock(changed)) {
        for (WatchedObject& object : objects) {
            csStatusUpdateAddSignalable(object.status, wake);
            if (const bool up = isUp(object.status); std::exchange(object.up, up) != up) {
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
    watchObjects(configuration, stop.signal(), out);
    return ExitStatus::success;
}

}  // namespace host
