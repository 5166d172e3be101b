#include <cs/cs.h>

#include <pb/pb_path_file.h>
#include <pb/pb_runtime_paths.h>
#include <pb/pb_signal.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/object.hpp>
#include <pb/cxx/path.hpp>
#include <pb/cxx/store.hpp>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <thread>
#include <vector>

#include "support/status.hpp"
#include "support/store.hpp"
#include "support/wait.hpp"

namespace {

/// Tells whether a registration has fired.
struct Probe {
    Ref<PbSignal> signal = pbSignalCreate();
    Ref<PbSignalable> signalable = pbSignalableCreateWithSignal(signal);

    bool fired() const { return pbSignalAsserted(signal); }
};

TEST(Observer, FollowsANameAsItsObjectComesChangesAndGoes) {
    const Ref name = pb::string("switch");
    const Ref observer = csConditionObserverCreate(nullptr);
    const auto value = [&] { return csConditionObserverConditionValueWithFallback(observer, true, false); };
    const auto announces = [&](auto change) {
        const Probe probe;
        csConditionObserverUpdateAddSignalable(observer, probe.signalable);
        change();
        return probe.fired();
    };
    const auto create = [&](PbString* objectName) {
        return Ref(csObjectTableTryCreateObject(objectName, pb::string("CS_CONDITION"), test::store("value true")));
    };

    EXPECT_TRUE(value());
    EXPECT_TRUE(announces([&] { csConditionObserverConfigure(observer, name, nullptr); }));
    EXPECT_FALSE(value());
    EXPECT_FALSE(announces([&] { create(pb::string("other")); }));
    EXPECT_TRUE(announces([&] { create(name); }));
    EXPECT_TRUE(value());
    EXPECT_TRUE(announces([&] { csObjectSetConfig(Ref(csObjectTableLookupObjectByName(name)), test::store("")); }));
    EXPECT_FALSE(value());
    EXPECT_TRUE(announces([&] { csObjectTableDelObject(name); }));

    const Ref wantsAString = csObjectObserverCreateWithRequiredSort(pbStringSort());
    csObjectObserverConfigure(wantsAString, pb::string("other"), nullptr);
    EXPECT_FALSE(Ref(csObjectObserverObject(wantsAString)));
}

TEST(Observer, ObjectsComeAndGoUnderManyThreadsAtOnce) {
    const auto churn = [](int64_t seed) {
        const Ref observer = csConditionObserverCreate(nullptr);
        for (int64_t round = 0; round < 300; ++round) {
            const Ref name = pb::string("shared" + std::to_string((seed + round) % 3));
            const Probe probe;
            csConditionObserverConfigure(observer, name, nullptr);
            csConditionObserverUpdateAddSignalable(observer, probe.signalable);
            Ref(csObjectTableTryCreateObject(name, pb::string("CS_CONDITION"), test::store("value true")));
            csConditionObserverConditionValueWithFallback(observer, true, false);
            csObjectTableDelObject(name);
        }
    };
    {
        std::vector<std::jthread> threads;
        for (int64_t seed = 0; seed < 4; ++seed) {
            threads.emplace_back(churn, seed);
        }
    }
    for (const char* name : {"shared0", "shared1", "shared2"}) {
        EXPECT_FALSE(Ref(csObjectTableLookupObjectByName(pb::string(name)))) << name;
    }
}

TEST(Status, AnnouncesRealChangesAndItsEnd) {
    Ref reporter = csStatusReporterCreate(nullptr);
    const Ref status = csStatusReporterStatus(reporter);
    csStatusReporterSetUp(reporter, true);
    const Probe change;
    csStatusUpdateAddSignalable(status, change.signalable);
    csStatusReporterSetUp(reporter, true);
    EXPECT_FALSE(change.fired());
    csStatusReporterSetItemCstrString(reporter, "item", -1, pb::string("x"));
    EXPECT_TRUE(change.fired());
    EXPECT_STORE(Ref(csStatusItemsStore(Ref(csStatusItems(status)))), "item x \n up true");

    const Probe end;
    csStatusUpdateAddSignalable(status, end.signalable);
    reporter = nullptr;
    EXPECT_TRUE(end.fired() && csStatusEnd(status) && !test::statusUp(status));
}

/// Appends its closure's text to the "log" of every object of sort A.
void logStep(PbObj* closure, CsUpdate** update) {
    const Ref objects = csUpdateObjectsBySortName(*update, pb::string("A"));
    for (int64_t index = 0; index < csUpdateObjectsLength(objects); ++index) {
        Ref object = csUpdateObjectsObjectAt(objects, index);
        Ref config = csUpdateObjectConfig(object);
        const Ref log = pb::readText(config, "log");
        pb::put(config, "log", pb::string((log ? pb::utf8(log) : "") + pb::utf8(pbStringFrom(closure))));
        csUpdateObjectSetConfig(object.slot(), config);
        csUpdateSetObject(update, Ref(csUpdateObjectsNameAt(objects, index)), object);
    }
}

TEST(Update, StepsRunByDateAndLeaveTheRestAlone) {
    const Ref late = csUpdateBackendCreateCstr("2022-04-01", -1, logStep, pb::string("late").obj());
    const Ref early = csUpdateBackendCreateCstr("2013-01-04", -1, logStep, pb::string("early,").obj());
    Ref update = csUpdateCreate(test::store(R"(
        modules 5
        objects {
            a { sort "A"
                note "kept" }
            b { sort "B" }
            c "no record"
            d { config { } }
        })"));
    csUpdateTableUpdate(update.slot());
    csUpdateSetModuleVersion(update.slot(), csModule(), Ref(pbModuleVersionCreate(3, 0, 0, 0)));

    EXPECT_EQ(pbModuleVersionMajor(Ref(csUpdateModuleVersion(update, csModule()))), 3);
    EXPECT_STORE(Ref(csUpdateCurrent(update)), R"(
        modules { cs { version "3.0" } }
        objects {
            a { sort "A"
                note "kept"
                config { log "early,late" } }
            b { sort "B" }
            c "no record"
            d { config { } }
        })");
}

TEST(ConfigStore, IsPrivateAndNeverGuessedAt) {
    Ref path = pbRuntimePathsPath(Ref(pbRuntimePaths()), PB_RUNTIME_PATH_DATA);
    pbPathAppendComponentFilenameCstr(path.slot(), "configuration.qxstore", -1);
    const Ref configuration = test::store("objects { a { sort \"A\" } }");
    EXPECT_FALSE(Ref(cs___ConfigStoreLoad()));
    umask(0);
    ASSERT_TRUE(cs___ConfigStoreSave(configuration));
    struct stat status;
    ASSERT_EQ(stat(pb::systemPath(path)->c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(test::storeText(Ref(cs___ConfigStoreLoad())), test::storeText(configuration));

    const std::string saved(pb::byteText(Ref(pbPathFileReadBuffer(path, -1))));
    for (const std::string& broken : {saved + "unclosed {", std::string("unclosed {"), saved.substr(0, 90)}) {
        ASSERT_TRUE(pbPathFileWriteBuffer(path, pb::buffer(broken)));
        EXPECT_FALSE(Ref(cs___ConfigStoreLoad())) << broken;
    }
}

TEST(Termination, NeedsThisRunsIdentifierAndLeavesTimeForTheAnswer) {
    const Ref terminate = cs___ControlTerminateDbSignal();
    EXPECT_FALSE(cs___ControlTerminateDbTerminateSetDesired(Ref(pbIdentifierCreate())));
    EXPECT_TRUE(cs___ControlTerminateDbTerminateSetDesired(Ref(cs___ControlTerminateDbIdentifier())));
    EXPECT_FALSE(pbSignalAsserted(terminate));
    EXPECT_TRUE(test::waitFor(terminate));
}

}  // namespace
