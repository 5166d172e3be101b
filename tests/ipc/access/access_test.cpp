/*
 * Checks what an access record keeps on its way through a store and through a file. The store
 * tests restore a record and store it again, so an entry that was refused is missing from the text
 * that comes back. The file tests work on real files in /tmp/private and change their mode, links
 * and header between calls, so that the one thing changed decides whether a load succeeds.
 */
#include <ipc/ipc_access.h>

#include <pb/pb_path_file.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/path.hpp>
#include <pb/cxx/store.hpp>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include "support/command.hpp"
#include "support/store.hpp"

namespace {

Ref<PbStore> restored(PbStore* store) {
    return ipcAccessStore(Ref(ipcAccessRestore(store)));
}

TEST(Access, KeepsWhatIsValidOfAStore) {
    constexpr auto valid = "comment hi \n transport IPC_TRANSPORT_TCP \n host a.example \n address 10.0.0.1 \n port 1";
    EXPECT_STORE(restored(test::store(valid)), valid);
    // Each entry is wrong in a way of its own, such as an empty label in the host, a name where an
    // address belongs, or port 0. The result is empty and not an error, so bad entries are dropped
    // one by one.
    EXPECT_STORE(restored(test::store("transport 2 \n host a..b \n address a.example \n port 0 \n"
                                      "serverCertificate { der AAAA } \n clientPrivateKey text")),
                 "");
}

TEST(Access, ReadsTheOlderNameOfTheKeyOnlyWithoutTheNewer) {
    const Ref key = cryPkeyPrivateStore(Ref(cryTryGenerateRsaKeyPair(2048)));
    Ref older = pbStoreCreate();
    pb::put(older, "clientRsaPrivateKey", key);
    Ref newer = pbStoreCreate();
    pb::put(newer, "clientPrivateKey", key);
    EXPECT_EQ(test::storeText(restored(older)), test::storeText(newer));

    // The older key is still there and valid, but the damaged newer one hides it. The presence of
    // the newer name decides, not whether its value can be read.
    pb::put(older, "clientPrivateKey", test::store("damaged true"));
    EXPECT_STORE(restored(older), "");
}

/// In a directory that only root can change, as the file is read only from one.
class AccessFile : public testing::Test {
protected:
    // The directory may be left from the other test of this fixture, so EEXIST counts as success.
    void SetUp() override { ASSERT_TRUE(mkdir("/tmp/private", 0700) == 0 || errno == EEXIST); }
};

TEST_F(AccessFile, NeverShowsItsContentThroughAFileThatOthersCouldOpen) {
    const Ref path = pb::path("/tmp/private/access");
    ASSERT_TRUE(pbPathFileWriteBuffer(path, pb::buffer("old")));
    chmod("/tmp/private/access", 0666);
    // The second hard link keeps the old inode in reach, as a descriptor would that was opened
    // while the mode was 0666. Saving over the same inode would show the secret here, so the save
    // has to put a new file in place.
    ASSERT_EQ(link("/tmp/private/access", "/tmp/private/opened-earlier"), 0);

    ASSERT_TRUE(ipcAccessSaveToFile(Ref(ipcAccessRestore(test::store("comment secret"))), path));
    EXPECT_EQ(test::outputOf({"stat", "-c", "%a", "/tmp/private/access"}), "600\n");
    EXPECT_EQ(test::outputOf({"cat", "/tmp/private/opened-earlier"}), "old");
    EXPECT_STORE(Ref(ipcAccessStore(Ref(ipcAccessLoadFromFile(path)))), "comment secret");
}

TEST_F(AccessFile, LoadsWithoutAHeaderButNotWithThatOfAnotherType) {
    const Ref path = pb::path("/tmp/private/written-elsewhere");
    EXPECT_FALSE(Ref(ipcAccessLoadFromFile(path)));

    ASSERT_TRUE(pbPathFileWriteBuffer(path, pb::buffer("port 7\n")));
    chmod("/tmp/private/written-elsewhere", 0640);
    EXPECT_FALSE(Ref(ipcAccessLoadFromFile(path))) << "others may read the key";
    chmod("/tmp/private/written-elsewhere", 0600);
    EXPECT_EQ(ipcAccessPort(Ref(ipcAccessLoadFromFile(path))), 7);

    // The same content loaded above without a header, so the type named in the header is the sole
    // reason for the refusal.
    const Ref header = pbStoreHeaderCreate(pb::string("IPC_SERVER_OPTIONS"));
    ASSERT_TRUE(pbPathFileWriteStore(path, test::store("port 7"), header));
    EXPECT_FALSE(Ref(ipcAccessLoadFromFile(path)));
}

}  // namespace
