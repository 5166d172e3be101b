#include <pb/pb_process_statistics_query.h>
#include <pb/pb_sleep.h>
#include <pb/cxx/store.hpp>
#include <pb/cxx/vector.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "exec_support.hpp"
#include "support/abort.hpp"

namespace {

constexpr int64_t allFlags = 0x7FF;
constexpr int64_t withoutResets = allFlags & ~(PB_PROCESS_STATISTICS_FLAG_GROUP_PAST_SINCE_RESET_RESET |
                                               PB_PROCESS_STATISTICS_FLAG_GROUP_CURRENT_SINCE_RESET_RESET |
                                               PB_PROCESS_STATISTICS_FLAG_PROCESSES_INTERVAL_SINCE_RESET_RESET);

std::atomic<int> namesGiven = 0;

/// Families stay in the database for good, so that each repetition of a test names its processes anew.
std::string freshName(const char* base) {
    return base + std::to_string(namesGiven++);
}

Ref<PbProcessStatisticsResult> query(int64_t flags) {
    Ref query = pbProcessStatisticsQueryCreate();
    pbProcessStatisticsQuerySetFlags(query.slot(), flags);
    return pbProcessStatisticsQueryExecute(query);
}

Ref<PbProcessStatisticsFamily> queryFamily(std::string_view name, int64_t flags) {
    for (auto* family :
         pb::elements<PbProcessStatisticsFamily>(pbProcessStatisticsResultFamiliesVector(query(flags)))) {
        if (pb::utf8(Ref(pbProcessStatisticsFamilyName(family))) == name) {
            return family;
        }
    }
    return nullptr;
}

/// "processes/runs" for the past, past since reset, current and current since reset; "-" for a group that is absent.
std::string summary(PbProcessStatisticsFamily* family) {
    std::string text;
    for (const auto getter :
         {pbProcessStatisticsFamilyGroupPast, pbProcessStatisticsFamilyGroupPastSinceReset,
          pbProcessStatisticsFamilyGroupCurrentSinceCreation, pbProcessStatisticsFamilyGroupCurrentSinceReset}) {
        const Ref group = getter(family);
        text += text.empty() ? "" : " ";
        text += group ? std::to_string(pbProcessStatisticsGroupCount(group)) + "/" +
                            std::to_string(pbProcessStatisticsGroupExecutions(group))
                      : "-";
    }
    return text;
}

/// Returns when the run has been counted. The domain has one worker.
void runOnce(PbProcess* process) {
    pbProcessSchedule(process);
    ASSERT_TRUE(test::stop(test::process(
        Ref(pbProcessDomain(process)), [] {}, "testMarker")));
}

TEST(ProcessStatistics, FollowAFamilyThroughRunsHaltsAndResets) {
    const Ref domain = test::domain({.statistics = true});
    const std::string twins = freshName("testTwins");
    const Ref brief = test::process(
        domain, [] {}, twins.c_str());
    const Ref slow = test::process(
        domain, [] { pbSleepTimed(nullptr, 10); }, twins.c_str());
    runOnce(brief);
    runOnce(brief);
    runOnce(slow);
    EXPECT_EQ(summary(queryFamily(twins, 0)), "- - - -");
    EXPECT_EQ(summary(queryFamily(twins, allFlags)), "0/0 0/0 2/3 2/3");

    runOnce(slow);
    ASSERT_TRUE(test::stop(brief));
    runOnce(brief);  // a second halt run
    EXPECT_EQ(summary(queryFamily(twins, withoutResets)), "1/2 1/2 1/2 1/1");
    EXPECT_EQ(summary(queryFamily(twins, allFlags)), "1/2 1/2 1/2 1/1");
    EXPECT_EQ(summary(queryFamily(twins, allFlags)), "1/2 0/0 1/2 1/0");

    const Ref family = queryFamily(twins, PB_PROCESS_STATISTICS_FLAG_FAMILIES |
                                              PB_PROCESS_STATISTICS_FLAG_GROUP_CURRENT_SINCE_CREATION |
                                              PB_PROCESS_STATISTICS_FLAG_PROCESSES);
    EXPECT_GE(pbProcessStatisticsGroupRuntimeAverage(Ref(pbProcessStatisticsFamilyGroupCurrentSinceCreation(family))),
              10);
    ASSERT_EQ(pbProcessStatisticsFamilyProcessesLength(family), 1);
    EXPECT_TRUE(pbProcessStatisticsFamilyHasProcess(family, Ref(pbProcessIdentifier(slow))));
    const Ref snapshot = pbProcessStatisticsFamilyProcessAt(family, 0);
    EXPECT_FALSE(pbProcessStatisticsHasIntervalSinceCreation(snapshot));
    EXPECT_FALSE(pbProcessStatisticsHasExecutingSinceTimestamp(snapshot));
    EXPECT_TRUE(test::stop(slow));
}

TEST(ProcessStatistics, AreNotKeptByAnOrdinaryDomain) {
    const Ref process = test::process(
        test::domain(), [] {}, "testUncounted");
    runOnce(process);
    EXPECT_EQ(Ref(pbProcessTryGatherStatistics(process, allFlags)), nullptr);
    EXPECT_EQ(queryFamily("testUncounted", allFlags), nullptr);
}

TEST(ProcessStatistics, CountEveryRunWhileProcessesComeAndGo) {
    constexpr int processCount = 200;
    const Ref domain = test::domain({.threads = 4, .trail = true, .statistics = true});
    const std::string names[] = {freshName("testOne"), freshName("testTwo"), freshName("testThree")};
    std::atomic<int> runs[std::size(names)] = {};
    std::vector<Ref<PbThread>> creators;
    for (size_t index = 0; index < std::size(names); ++index) {
        creators.push_back(test::spawn([&, index] {
            for (int count = 0; count < processCount; ++count) {
                const Ref process = test::process(
                    domain, [&runs, index] { ++runs[index]; }, names[index].c_str());
                pbProcessSchedule(process);
                query(allFlags);
                pbProcessSchedule(process);
                EXPECT_TRUE(test::stop(process));
            }
        }));
    }
    for (size_t index = 0; index < std::size(names); ++index) {
        pbThreadJoin(creators[index]);
        const Ref past = pbProcessStatisticsFamilyGroupPast(queryFamily(names[index], allFlags));
        EXPECT_EQ(pbProcessStatisticsGroupCount(past), processCount);
        EXPECT_EQ(pbProcessStatisticsGroupExecutions(past), runs[index]);
    }
}

TEST(ProcessStatistics, DeriveRatesAndSaturatingSums) {
    const struct {
        int64_t begin, end, executions, perSecond;
    } cases[] = {{0, 999, 10, 10},
                 {0, 1000, 10, 10},
                 {0, 3000, 10, 3},
                 {9000, 0, 7, 7},
                 {0, 2000, PB_INT_MAX, PB_INT_MAX / 2000}};
    for (const auto& [begin, end, executions, perSecond] : cases) {
        const Ref interval = pb___ProcessStatisticsIntervalCreate(begin, end, executions, 0, 0, 0, 0);
        EXPECT_EQ(pbProcessStatisticsIntervalExecutionsPerSecond(interval), perSecond);
    }

    const Ref interval = pb___ProcessStatisticsIntervalCreate(0, 1, 4, 10, 7, PB_INT_MAX, 9);
    const Ref empty = pbProcessStatisticsGroupCreate();
    Ref sum = empty;
    pbProcessStatisticsGroupAccumulate(sum.slot(), interval);
    pbProcessStatisticsGroupAccumulate(sum.slot(), interval);
    EXPECT_EQ(pbProcessStatisticsGroupLatencyAverage(sum), 2);
    EXPECT_EQ(pbProcessStatisticsGroupLatencyMax(sum), 7);
    EXPECT_EQ(pbProcessStatisticsGroupRuntimeTotal(sum), PB_INT_MAX);
    EXPECT_EQ(pbProcessStatisticsGroupLatencyAverage(empty), 0);
    EXPECT_ABORT(Ref(pb___ProcessStatisticsGroupCreate(1, 1, 1, 2, 0, 0)).get(), "latencyMax <= latencyTotal");
}

TEST(ProcessStatistics, QueriesKeepOnlyFlagsWhosePrerequisitesAreThere) {
    const std::pair<int64_t, int64_t> cases[] = {{0x80, 0},    {0x9, 0x1},     {0x48D, 0x8D},
                                                 {0x641, 0x1}, {0x6E1, 0x6E1}, {-1, allFlags}};
    for (const auto& [given, kept] : cases) {
        Ref query = pbProcessStatisticsQueryCreate();
        pbProcessStatisticsQuerySetFlags(query.slot(), given);
        const Ref restored = pbProcessStatisticsQueryRestore(Ref(pbProcessStatisticsQueryStore(query, false)));
        EXPECT_EQ(pbProcessStatisticsQueryFlags(restored), kept) << given;
        EXPECT_FALSE(pbProcessStatisticsQueryFlagsDefault(restored));
    }
    const Ref query = pbProcessStatisticsQueryCreate();
    EXPECT_EQ(pbStoreLength(Ref(pbProcessStatisticsQueryStore(query, false))), 0);
    EXPECT_EQ(
        pbProcessStatisticsFlagsFromString(pb::readText(Ref(pbProcessStatisticsQueryStore(query, true)), "flags")),
        allFlags);
}

/// The store with a value set at a path of addresses, or with that entry removed.
Ref<PbStore> edited(Ref<PbStore> store, std::string_view path, const char* value) {
    const std::string address(path.substr(0, path.find('/')));
    if (address != path) {
        pb::put(store, address.c_str(),
                edited(pb::readStore(store, address.c_str()), path.substr(address.size() + 1), value));
    } else if (value) {
        pb::put(store, address.c_str(), pb::string(value));
    } else {
        pbStoreDel(store.slot(), pb::string(address));
    }
    return store;
}

TEST(ProcessStatistics, ResultsRestoreWithoutTheirInvalidFamilies) {
    const Ref process = test::process(
        test::domain({.statistics = true}), [] {}, "testStored");
    runOnce(process);
    Ref result = pbProcessStatisticsResultCreate();
    pbProcessStatisticsResultSetFamily(result.slot(), queryFamily("testStored", allFlags));
    pbProcessStatisticsResultSetFamily(result.slot(), Ref(pbProcessStatisticsFamilyCreate(pb::string("testUnused"))));
    EXPECT_TRUE(test::stop(process));

    const Ref store = pbProcessStatisticsResultStore(result);
    EXPECT_TRUE(
        pbStoreEquals(Ref(pbProcessStatisticsResultStore(Ref(pbProcessStatisticsResultRestore(store)))), store));

    const struct {
        const char* path;
        const char* value;
        bool valid;
    } edits[] = {
        {"name", "no name", false},
        {"name", nullptr, false},
        {"past", nullptr, true},
        {"past", "1", false},
        {"pastSinceReset/count", "-1", false},
        {"currentSinceCreation/latencyMax", "1000000", false},
        {"currentSinceReset/runtimeTotal", nullptr, false},
        {"processes", "1", false},
        {"processes/0", "1", false},
        {"processes/0/identifier", "12", false},
        {"processes/0/domainName", "lowerCase", false},
        {"processes/0/threadHint", nullptr, false},
        {"processes/0/scheduledSinceTimestamp", "5", true},
        {"processes/0/executingSinceTimestamp", "-1", false},
        {"processes/0/sinceCreation", nullptr, true},
        {"processes/0/sinceCreation/endTimestamp", "0", true},
        {"processes/0/sinceReset/beginTimestamp", "soon", false},
    };
    for (const auto& [path, value, valid] : edits) {
        const Ref restored = pbProcessStatisticsResultRestore(edited(store, std::string("families/0/") + path, value));
        EXPECT_EQ(pbProcessStatisticsResultFamiliesLength(restored), valid ? 2 : 1) << path;
    }
}

}  // namespace
