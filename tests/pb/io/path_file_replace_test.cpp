#include <pb/pb_path_directory.h>
#include <pb/pb_path_file.h>
#include <pb/pb_vector.h>
#include <pb/cxx/buffer.hpp>

#include <linux/posix_acl.h>
#include <linux/posix_acl_xattr.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include "file_tree.hpp"

namespace {

using PathFileReplace = test::FileTree;

struct stat statusOf(const char* name) {
    struct stat status {};
    EXPECT_EQ(lstat(name, &status), 0) << name;
    return status;
}

int64_t entryCount() {
    return pbVectorLength(Ref(pbPathDirectoryList(pb::path("."), 0)));
}

/// Lets one more user read, through the access control list in the attribute.
bool grantRead(const char* name, const char* attribute) {
    const struct {
        posix_acl_xattr_header header{POSIX_ACL_XATTR_VERSION};
        posix_acl_xattr_entry entries[5] = {
            {ACL_USER_OBJ, 7}, {ACL_USER, ACL_READ, 42}, {ACL_GROUP_OBJ, 0}, {ACL_MASK, ACL_READ}, {ACL_OTHER, 0},
        };
    } list;
    return setxattr(name, attribute, &list, sizeof list, 0) == 0;
}

bool hasAccessList(const char* name) {
    return getxattr(name, "system.posix_acl_access", nullptr, 0) > 0;
}

TEST_F(PathFileReplace, GivesTheModeAndLeavesEarlierReadersTheOldContent) {
    put("file", "old");
    std::ifstream reader("file");
    ASSERT_TRUE(pb___PathFileReplace(pb::path("file"), pb::buffer("new"), 0600));

    EXPECT_EQ(get("file"), "new");
    EXPECT_EQ(statusOf("file").st_mode, S_IFREG | 0600);
    EXPECT_EQ(reader.get(), 'o');
    EXPECT_EQ(entryCount(), 1);
}

TEST_F(PathFileReplace, FollowsALinkOnlyToEditAndThenKeepsModeAndOwner) {
    put("target", "old");
    ASSERT_EQ(system("chown 12:34 target && chmod 4750 target && ln -s target link"), 0);

    ASSERT_TRUE(pb___PathFileReplaceContent(pb::path("link"), pb::buffer("edited"), 0644));
    const struct stat status = statusOf("target");
    EXPECT_EQ(std::tuple(status.st_mode, status.st_uid, status.st_gid), std::tuple(S_IFREG | 04750, 12, 34));

    ASSERT_TRUE(pb___PathFileReplace(pb::path("link"), pb::buffer("secret"), 0600));
    EXPECT_EQ(get("link"), "secret");
    EXPECT_EQ(get("target"), "edited");

    ASSERT_TRUE(pb___PathFileReplaceContent(pb::path("missing"), pb::buffer(""), 0666));
    EXPECT_EQ(statusOf("missing").st_mode, S_IFREG | 0666);
}

TEST_F(PathFileReplace, NeitherLosesNorGainsAnAccessList) {
    put("with", "");
    put("without", "");
    if (!grantRead("with", "system.posix_acl_access")) {
        GTEST_SKIP() << "this kernel's tmpfs has no access control lists";
    }
    ASSERT_TRUE(pb___PathFileReplaceContent(pb::path("with"), pb::buffer("x"), 0644));
    ASSERT_TRUE(grantRead(".", "system.posix_acl_default"));
    ASSERT_TRUE(pb___PathFileReplaceContent(pb::path("without"), pb::buffer("x"), 0644));

    EXPECT_TRUE(hasAccessList("with"));
    EXPECT_FALSE(hasAccessList("without"));
}

TEST_F(PathFileReplace, ChangesNothingWhenItFails) {
    shrinkToOnePage();
    put("file", "fills the disk");
    ASSERT_EQ(mkfifo("pipe", 0600), 0);

    for (const auto replace : {pb___PathFileReplace, pb___PathFileReplaceContent}) {
        EXPECT_FALSE(replace(pb::path("file"), pb::buffer("new"), 0600));
        EXPECT_FALSE(replace(pb::path("pipe"), pb::buffer(""), 0600));
        EXPECT_FALSE(replace(pb::path("missing/file"), pb::buffer(""), 0600));
    }
    EXPECT_EQ(get("file"), "fills the disk");
    EXPECT_EQ(entryCount(), 2);
}

TEST_F(PathFileReplace, AFileWrittenBeforehandReplacesOnlyAFile) {
    put("file", "old");
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    ASSERT_TRUE(pb___PathFileReplace(pb::path(".file.new"), pb::buffer("new"), 0600));

    EXPECT_FALSE(pb___PathFileReplaceWithFile(pb::path("pipe"), pb::path(".file.new")));
    EXPECT_FALSE(pb___PathFileReplaceWithFile(pb::path("file"), pb::path("missing")));
    EXPECT_EQ(get("file"), "old");
    ASSERT_TRUE(pb___PathFileReplaceWithFile(pb::path("file"), pb::path(".file.new")));
    EXPECT_EQ(get("file"), "new");
    EXPECT_EQ(entryCount(), 2);
}

}  // namespace
