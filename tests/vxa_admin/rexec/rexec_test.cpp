#include <vxa_admin/vxa_admin.h>

#include <ipc/ipc.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>

#include "support/store.hpp"
#include "support/wait.hpp"
#include "vxa_admin/local_server.hpp"

namespace {

TEST(RexecValues, OptionsStoreWhatWasValidAndSet) {
    const auto restored = [](const char* text, bool full) {
        const Ref options = vxaAdminRexecOptionsTryRestore(test::store(text));
        return options ? test::storePaths(Ref(vxaAdminRexecOptionsStore(options, full))) : "(none)";
    };
    EXPECT_EQ(restored("requestTimeout 5", false), "(none)");
    EXPECT_EQ(restored("command a \n requestTimeout -5", false), "command=a");
    EXPECT_EQ(restored("command a \n requestTimeout -5", true), "command=a requestTimeout=2000");
    EXPECT_EQ(restored("command a \n requestTimeout 0 \n parameters { b c }", false),
              "command=a parameters.b=c requestTimeout=0");
}

TEST(RexecValues, AReadResultKeepsOnlyLinesAndAnExitValueOfZero) {
    const Ref result =
        vxaAdminRexecReadResultRestore(test::store("output { a one \n b { c d } \n e two } \n exitValue 0"));
    EXPECT_STORE(Ref(vxaAdminRexecReadResultStore(result)), "output { 0 one \n 1 two } \n exitValue 0");
}

/// A client, and a server in this process.
class RexecClient : public testing::Test {
protected:
    void SetUp() override {
        test::LocalServer local = test::startLocalServer();
        ASSERT_TRUE(local.server);
        server = std::move(local.server);
        session = ipcClientSessionCreate(local.client, nullptr);
    }

    Ref<VxaAdminRexecClient> startUpload(const char* fileName, int64_t size) const {
        const Ref parameters = vxaAdminRexecFunctionPackageInstallOptionsCreate(
            pb::string(fileName), size, pb::string("AAAA"), pb::string("test"), nullptr);
        Ref options = vxaAdminRexecOptionsCreate(pb::string("packageInstall"));
        vxaAdminRexecOptionsSetParameters(options.slot(),
                                          Ref(vxaAdminRexecFunctionPackageInstallOptionsStore(parameters)));
        return vxaAdminRexecClientCreate(session, options, nullptr);
    }

    Ref<IpcServer> server;
    Ref<IpcClientSession> session;
};

TEST_F(RexecClient, WritesReachTheJobAndALostServerIsAnError) {
    const Ref complete = startUpload("complete.rpm", 5);
    EXPECT_TRUE(vxaAdminRexecClientWrite(complete, pb::buffer("abc")));
    EXPECT_FALSE(vxaAdminRexecClientWrite(complete, pb::buffer("def")));
    EXPECT_TRUE(vxaAdminRexecClientWrite(complete, pb::buffer("de")));
    ASSERT_TRUE(test::waitFor(complete, vxaAdminRexecClientEndAddSignalable));
    EXPECT_EQ(vxaAdminRexecClientExitValue(complete), VXA_ADMIN_JOB_RESULT_BAD_SIGNATURE);
    EXPECT_FALSE(vxaAdminRexecClientError(complete));

    const Ref cut = startUpload("cut.rpm", 5);
    EXPECT_TRUE(vxaAdminRexecClientWrite(cut, pb::buffer("abc")));
    server = nullptr;
    ASSERT_TRUE(test::waitFor(cut, vxaAdminRexecClientEndAddSignalable));
    EXPECT_TRUE(vxaAdminRexecClientError(cut));
    EXPECT_FALSE(vxaAdminRexecClientHasExitValue(cut));
}

TEST_F(RexecClient, NothingCanBeWrittenAfterAFailedStart) {
    const Ref client =
        vxaAdminRexecClientCreate(session, Ref(vxaAdminRexecOptionsCreate(pb::string("unknown"))), nullptr);
    ASSERT_TRUE(test::waitFor(client, vxaAdminRexecClientEndAddSignalable));
    EXPECT_FALSE(vxaAdminRexecClientWrite(client, pb::buffer("abc")));
}

}  // namespace
