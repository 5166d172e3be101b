/*
 * Checks how directories are listed, made, renamed and deleted, on a real tree that the fixture
 * lays out anew for each test. Each test runs twice: the parameter goes into a global flag, and
 * the readdir defined here reads it to blank out the entry types in one of the runs. The expected
 * results are the same both times, so the library must find out by other means what an entry is
 * when readdir does not say.
 */
#include <pb/pb_path_directory.h>
#include <pb/cxx/vector.hpp>

#include <dirent.h>
#include <dlfcn.h>

#include "file_tree.hpp"

namespace {

bool hideEntryTypes = false;

}  // namespace

/// Stands in front of the C library's, to play a file system that does not tell the types of its entries.
[[gnu::visibility("default")]] dirent* readdir(DIR* directory) {
    // RTLD_NEXT finds the definition after this one in the search order; a plain call would come
    // straight back here.
    dirent* entry = reinterpret_cast<dirent* (*)(DIR*)>(dlsym(RTLD_NEXT, "readdir"))(directory);
    // The null at the end of a directory passes through untouched.
    if (entry && hideEntryTypes) {
        entry->d_type = DT_UNKNOWN;
    }
    return entry;
}

namespace {

class PathDirectory : public test::FileTree, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        hideEntryTypes = GetParam();
        ASSERT_NO_FATAL_FAILURE(FileTree::SetUp());
        ASSERT_EQ(
            system("mkdir -p tree/d/e outside && touch tree/a tree/d/f outside/kept && ln -s ../outside tree/link"), 0);
    }

    static std::string list(std::string_view directory, int64_t flags) {
        std::string names;
        // Without the sort flag, the expected texts hold no more than a directory and what lies
        // below it, so they rely only on a parent coming before its contents.
        for (PbPath* path : pb::elements<PbPath>(pbPathDirectoryList(pb::path(directory), flags))) {
            names += (names.empty() ? "" : " ") + pb::systemPath(path).value();
        }
        return names;
    }
};
INSTANTIATE_TEST_SUITE_P(WithAndWithoutEntryTypes, PathDirectory, testing::Bool());

TEST_P(PathDirectory, ListsAsTheFlagsSayWithoutFollowingLinks) {
    constexpr int64_t sorted = PB_PATH_DIRECTORY_LIST_FLAG_SORT;
    constexpr int64_t deep = PB_PATH_DIRECTORY_LIST_FLAG_RECURSIVE | PB_PATH_DIRECTORY_LIST_FLAG_RELATIVE;

    EXPECT_EQ(list("tree", sorted), "tree/a tree/d/ tree/link");
    EXPECT_EQ(list("tree/", deep | sorted), "a d/ d/e/ d/f link");
    EXPECT_EQ(list("tree", deep | sorted | PB_PATH_DIRECTORY_LIST_FLAG_EXCLUDE_DIRECTORIES), "a d/f link");
    EXPECT_EQ(list("tree", deep | PB_PATH_DIRECTORY_LIST_FLAG_EXCLUDE_FILES), "d/ d/e/");
    // A link is followed when it is itself the directory to list, though as an entry above it is
    // neither entered nor given a slash.
    EXPECT_EQ(list("tree/link", deep), "kept");
    EXPECT_FALSE(Ref(pbPathDirectoryList(pb::path("tree/a"), 0)));
}

TEST_P(PathDirectory, HandlesOneLevelAtATime) {
    EXPECT_FALSE(pbPathDirectoryCreate(pb::path("tree")));
    EXPECT_FALSE(pbPathDirectoryCreate(pb::path("new/below")));
    EXPECT_FALSE(pbPathDirectoryDelete(pb::path("tree")));
    EXPECT_FALSE(pbPathDirectoryExists(pb::path("tree/a")));

    EXPECT_TRUE(pbPathDirectoryCreate(pb::path("new/")));
    EXPECT_TRUE(pbPathDirectoryRename(pb::path("new"), pb::path("newer/")));
    EXPECT_TRUE(pbPathDirectoryExists(pb::path("newer")));
    EXPECT_TRUE(pbPathDirectoryDelete(pb::path("newer")));
}

TEST_P(PathDirectory, DeletesATreeWithOddNamesAndSparesWhatLinksLeadTo) {
    // Neither name is valid UTF-8: FF never occurs in it, and C0 AF is an overlong form of the
    // slash. A deletion that took names through decoded text could miss them.
    ASSERT_EQ(system("mkdir tree/\xFF && touch tree/\xFF/\xC0\xAF"), 0);

    // The trailing slash would make the system resolve the link, so the refusal has to come before
    // that.
    EXPECT_FALSE(pbPathDirectoryDeleteRecursively(pb::path("tree/link/")));
    EXPECT_FALSE(pbPathDirectoryDeleteRecursively(pb::path("tree/a")));
    EXPECT_TRUE(pbPathDirectoryDeleteRecursively(pb::path("tree/")));
    EXPECT_EQ(list(".", PB_PATH_DIRECTORY_LIST_FLAG_RECURSIVE), "./outside/ ./outside/kept");
}

}  // namespace
