/*
 * Runs the configuration update on small configurations and checks the renamed TLS stack entry and
 * the module's version. Each case builds a configuration with one object "x", migrates it and
 * compares the paths that the object then holds.
 */
#include <cs/cs_update.h>
#include <pb/cxx/store.hpp>

#include <gtest/gtest.h>

#include "support/store.hpp"

namespace {

Ref<PbStore> migrated(const std::string& configuration) {
    Ref update = csUpdateCreate(test::store(configuration));
    csUpdateTableUpdate(update.slot());
    return csUpdateCurrent(update);
}

TEST(Csupdate, RenamesTheTlsStackOfClientsAndServers) {
    // A missing version counts as older than 3.0, so it is updated like 2.9. The old entry stays
    // beside the new one, and an insStackName that is already there keeps its value.
    const struct {
        std::string version;
        std::string object;
        std::string result;
    } cases[] = {
        {"", "sort IPC_SERVER \n config { inTlsStackName a }", "config.inTlsStackName=a config.insStackName=a"},
        {"version \"2.9\"", "sort IPC_CLIENT \n config { inTlsStackName a }",
         "config.inTlsStackName=a config.insStackName=a"},
        {"", "sort IPC_CLIENT \n config { inTlsStackName a \n insStackName b }",
         "config.inTlsStackName=a config.insStackName=b"},
        {"", "sort OTHER \n config { inTlsStackName a }", "config.inTlsStackName=a"},
        {"version \"3.0\"", "sort IPC_SERVER \n config { inTlsStackName a }", "config.inTlsStackName=a"},
        {"", "sort IPC_SERVER", ""},
    };
    for (const auto& [version, object, result] : cases) {
        SCOPED_TRACE(version + " " + object);
        const Ref configuration = migrated("modules { ipc { " + version + " } } \n objects { x { " + object + " } }");
        Ref record = pb::readStore(pb::readStore(configuration, "objects"), "x");
        // The sort is in every object and is not changed, so it is removed to leave only the
        // config to compare.
        pbStoreDelCstr(record.slot(), "sort", -1);
        EXPECT_EQ(test::storePaths(record), result);
        // The version is set even where the object itself needed no change.
        EXPECT_EQ(test::storePaths(pb::readStore(pb::readStore(configuration, "modules"), "ipc")), "version=3.0");
    }
}

}  // namespace
