#include "runtime/runtime_modules.hpp"

#include <pb/pb_int.h>
#include <pb/pb_sleep.h>
#include <pb/cxx/component.hpp>
#include <pb/cxx/monitor.hpp>
#include <pb/cxx/string.hpp>
#include <pb/cxx/vector.hpp>

#include <algorithm>
#include <atomic>
#include <vector>

#include "base/object_database.hpp"
#include "runtime/leak_report.hpp"
#include "runtime/module_file.hpp"
#include "runtime/runtime_print.hpp"

namespace {

constexpr int64_t unloadPollMs = 50;
constexpr int64_t leakReportIntervalMs = 10000;

/// Why a module is not loaded; null if it is.
using Failure = Ref<PbString>;

bool hasFlag(int64_t flags) {
    return pbRuntimeFlags() & flags;
}

void checkName(PbString* moduleName) {
    PB_ASSERT_AS(pbModuleNameOk(moduleName), "pbModuleNameOk( moduleName )");
}

void announce(PbModule* module, bool fromFile) {
    const bool withLists = hasFlag(PB_RUNTIME_FLAG_MODULE_DEPENDENCY_DEBUG);
    if (withLists || (hasFlag(PB_RUNTIME_FLAG_MODULE_DEBUG) && !fromFile)) {
        pb::print("[pb___RuntimeTryRegisterModule()] module: %~s", pbModuleName(module));
    }
    if (withLists) {
        pb::print("[pb___RuntimeTryRegisterModule()] dependencies: %~o", pbModuleDependenciesModuleNamesVector(module));
        pb::print("[pb___RuntimeTryRegisterModule()] extensions: %~o", pbModuleExtensionsModuleNamesVector(module));
    }
}

void callIfSet(void (*func)()) {
    if (func) {
        func();
    }
}

/// Sees the modules of one unloading out, and reports those whose objects stay.
class Unloader {
public:
    explicit Unloader(int64_t timeout) : timeout_(timeout) {}

    void shutDown(PbModule* module) {
        if (hasFlag(PB_RUNTIME_FLAG_MODULE_DEBUG)) {
            pb::print("[pbRuntimeUnloadAllModules()] module: %~s", pbModuleName(module));
        }
        callIfSet(module->shutdownFunc);
        waitForObjects(module);
        callIfSet(module->shutdownWaitFunc);
    }

private:
    /// Each leak report starts the time-out again, so a long one never passes while reports are on.
    void waitForObjects(PbModule* module) {
        for (int64_t waited = 0; std::atomic_ref(module->sorts) != 0;) {
            pbSleepTimed(nullptr, unloadPollMs);
            waited = pbIntAddSaturating(waited, unloadPollMs);
            if (hasFlag(pb::snapshotFlags) && waited > leakReportIntervalMs) {
                if (!std::exchange(headerPrinted_, true)) {
                    pb::printSnapshotHeader();
                }
                pb::printModuleLeaks(module);
                waited = 0;
            }
            PB_ASSERT_WITH_MESSAGE(waited <= timeout_, module->moduleRecord->name,
                                   "msecs <= pb___RuntimeUnloadModuleTimeout");
        }
    }

    int64_t timeout_;
    bool headerPrinted_ = false;
};

/// Changes are serialised by the load monitor, which is held while the modules' own functions run. The list has a
/// monitor of its own, so that those functions, and other threads, can read it meanwhile.
class Loader {
public:
    explicit Loader(int64_t unloadTimeout) : unloadTimeout_(unloadTimeout) {}

    std::vector<PbModule*> modules() const {
        const pb::MonitorGuard guard(modulesMonitor_);
        return modules_;
    }

    PbModule* find(PbString* name) const {
        checkName(name);
        const pb::MonitorGuard guard(modulesMonitor_);
        const auto found = std::ranges::find_if(
            modules_, [&](PbModule* module) { return pbStringEqualsCstr(name, module->moduleRecord->name, -1); });
        return found != modules_.end() ? *found : nullptr;
    }

    Failure load(PbVector* names) {
        const pb::MonitorGuard guard(loadMonitor_);
        for (PbString* name : pb::elements<PbString>(names)) {
            if (Failure failure = require(name)) {
                return failure;
            }
        }
        loadExtensions();
        return nullptr;
    }

    Failure add(PbModule* module) {
        const pb::MonitorGuard guard(loadMonitor_);
        PB_ASSERT_AS(!find(Ref(pbModuleName(module))),
                     "!pbDictHasStringKey( pb___RuntimeLoadedModulesDict, moduleName )");
        announce(module, false);
        Failure failure = start(module);
        if (!failure) {
            loadExtensions();
        }
        return failure;
    }

    void unloadAll() {
        const pb::MonitorGuard guard(loadMonitor_);
        std::for_each(modules_.rbegin(), modules_.rend(), [](PbModule* module) { callIfSet(module->haltFunc); });
        for (Unloader unloader(unloadTimeout_); modules_.back() != pbModule();) {
            unloader.shutDown(modules_.back());
            const pb::MonitorGuard modulesGuard(modulesMonitor_);
            modules_.pop_back();
        }
        extended_ = 0;
    }

private:
    /// Loads a module from its file, unless it is loaded.
    Failure require(PbString* name) {
        if (find(name)) {
            return nullptr;
        }
        if (hasFlag(PB_RUNTIME_FLAG_MODULE_DEBUG)) {
            pb::print("[pb___RuntimeTryLoadModule()] module: %s", name);
        }
        const auto [module, failure] = pb::openModuleFile(name);
        if (!module) {
            return failure;
        }
        announce(module, true);
        return start(module);
    }

    /// Loads the dependencies, runs the start-up function and records the module.
    Failure start(PbModule* module) {
        PB_ASSERT_AS(std::ranges::count(starting_, module) == 0,
                     "!pbDictHasStringKey( pb___RuntimeLoadingDict, moduleName )");
        starting_.push_back(module);
        const pb::ScopeExit done([&] { starting_.pop_back(); });

        for (PbString* dependency : pb::elements<PbString>(pbModuleDependenciesModuleNamesVector(module))) {
            if (const Failure failure = require(dependency)) {
                return pb::format("needs %s: %s", dependency, failure);
            }
        }
        if (module->startupFunc && !module->startupFunc()) {
            return pb::string("its start-up failed");
        }
        const pb::MonitorGuard guard(modulesMonitor_);
        modules_.push_back(module);
        return nullptr;
    }

    /// The list grows meanwhile, so the extensions of extensions get their turn too.
    void loadExtensions() {
        if (hasFlag(PB_RUNTIME_FLAG_NO_MODULE_EXTENSIONS)) {
            return;
        }
        for (; extended_ < modules_.size(); ++extended_) {
            for (PbString* name : pb::elements<PbString>(pbModuleExtensionsModuleNamesVector(modules_[extended_]))) {
                require(name);
            }
        }
    }

    const int64_t unloadTimeout_;
    const Ref<PbMonitor> loadMonitor_ = pbMonitorCreate();
    const Ref<PbMonitor> modulesMonitor_ = pbMonitorCreate();
    std::vector<PbModule*> modules_{pbModule()};  ///< Dependencies come before their dependents.
    std::vector<PbModule*> starting_;             ///< Each waits for the next; meeting one again is a cycle.
    size_t extended_ = 0;                         ///< How many modules have had their extensions loaded.
};

constinit pb::State<Loader> loader;

}  // namespace

void pb::startLoader(int64_t unloadTimeout) {
    loader.start(unloadTimeout);
}

void pb::stopLoader() {
    loader->unloadAll();
    loader.stop();
}

bool pbRuntimeTryLoadModule(PbString* moduleName) {
    Failure ignored;
    return pb___RuntimeTryLoadModuleWithReason(moduleName, ignored.slot());
}

bool pb___RuntimeTryLoadModuleWithReason(PbString* moduleName, PbString** reason) {
    checkName(moduleName);
    PB_ASSERT(reason);
    pb::assign(reason, loader->load(Ref(pbVectorCreateFromObj(pb::obj(moduleName)))));
    return *reason == nullptr;
}

bool pbRuntimeTryLoadModulesVector(PbVector* moduleNames) {
    PB_ASSERT_AS(pbVectorContainsOnly(moduleNames, pbStringSort()),
                 "pbVectorContainsOnly( moduleNames, pbStringSort() )");
    return !loader->load(moduleNames);
}

bool pbRuntimeTryLoadModules(PbString* moduleNames) {
    return pbRuntimeTryLoadModulesVector(Ref(pbStringSplitChar(moduleNames, U' ', -1)));
}

bool pbRuntimeTryLoadModulesCstr(const char* moduleNames, int64_t length) {
    return pbRuntimeTryLoadModules(Ref(pbStringCreateFromCstr(moduleNames, length)));
}

bool pbRuntimeTryLoadModulesWcstr(const wchar_t* moduleNames, int64_t length) {
    return pbRuntimeTryLoadModules(Ref(pbStringCreateFromWcstr(moduleNames, length)));
}

bool pbRuntimeTryRegisterModule(PbModule* module) {
    PB_ASSERT(module);
    PB_ASSERT(module->moduleRecord);
    PB_ASSERT(module->moduleRecord->name);
    PB_ASSERT(module->moduleRecord->description);
    PB_ASSERT(module->moduleRecord->version);
    PB_ASSERT(module->moduleRecord->deps);
    PB_ASSERT(module->moduleRecord->exts);
    PB_ASSERT_AS(pb___ModuleCheckCompatibility(module), "pb___ModuleCheckCompatibility( module )");
    return !loader->add(module);
}

void pbRuntimeUnloadAllModules() {
    loader->unloadAll();
}

PB_NEW(PbVector) pbRuntimeModulesVector() {
    Ref modules = pbVectorCreate();
    for (PbModule* module : loader->modules()) {
        pbVectorAppendObj(modules.slot(), pb::obj(module));
    }
    return modules;
}

PB_NEW(PbModule) pbRuntimeModule(PbString* moduleName) {
    return loader->find(moduleName);
}

PB_NEW(PbVector) pbRuntimeSnapshotSorts() {
    return pb::snapshotSorts(loader->modules());
}

PB_NEW(PbVector) pbRuntimeSnapshotObjects() {
    return pb::snapshotObjects(loader->modules());
}
