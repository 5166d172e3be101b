/*
 * Checks that a file's content is replaced as a whole or not at all: what mode, owner and access
 * list the new file gets, what is left when a call fails or its process is killed, and which
 * leftovers the next replacement removes. Results are read back from the directory itself, through
 * lstat and the number and names of its entries. Errors that only the kernel can give come from
 * seccomp filters, which cannot be taken off again, so they are put on in forked children. Those
 * children leave by _exit and report to the parent by exit code or by what they did to the files.
 */
#include <pb/pb_path_directory.h>
#include <pb/pb_path_file.h>
#include <pb/pb_vector.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/vector.hpp>

#include <linux/filter.h>
#include <linux/posix_acl.h>
#include <linux/posix_acl_xattr.h>
#include <linux/seccomp.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/xattr.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <span>

#include "file_tree.hpp"
#include "support/wait.hpp"

namespace {

using PathFileReplace = test::FileTree;

// Uses lstat, so a link is described itself and not its target. After a failure the test goes on
// with a zeroed status, as ASSERT cannot be used in a function that returns a value.
struct stat statusOf(const char* name) {
    struct stat status {};
    EXPECT_EQ(lstat(name, &status), 0) << name;
    return status;
}

// Hidden entries count too, so one number shows whether a temporary was left behind.
int64_t entryCount() {
    return pbVectorLength(Ref(pbPathDirectoryList(pb::path("."), 0)));
}

/// Lets one more user read, through the access control list in the attribute.
bool grantRead(const char* name, const char* attribute) {
    // The attribute's binary form: a version of 4 bytes, then 8 bytes for each entry, 44 in all.
    // The kernel wants the entries in this order of tags, and a mask as soon as a single user such
    // as 42 is named.
    const struct {
        posix_acl_xattr_header header{POSIX_ACL_XATTR_VERSION};
        posix_acl_xattr_entry entries[5] = {
            {ACL_USER_OBJ, 7}, {ACL_USER, ACL_READ, 42}, {ACL_GROUP_OBJ, 0}, {ACL_MASK, ACL_READ}, {ACL_OTHER, 0},
        };
    } list;
    return setxattr(name, attribute, &list, sizeof list, 0) == 0;
}

// A link counts by itself, whether or not its target is there.
bool exists(const char* name) {
    struct stat status;
    return lstat(name, &status) == 0;
}

/// The hidden files beside "file", by the mode of each.
std::vector<mode_t> temporaryModes() {
    // Call this only while no replacement is running, or an entry could vanish between the listing
    // and its lstat.
    std::vector<mode_t> modes;
    for (PbPath* path : pb::elements<PbPath>(Ref(pbPathDirectoryList(pb::path("."), 0)))) {
        const std::string name = *pb::systemPath(path);
        if (name.find(".replace-") != name.npos) {
            // The mask drops the file type and keeps the permissions with the set-ID and sticky
            // bits.
            modes.push_back(statusOf(name.c_str()).st_mode & 07777);
        }
    }
    return modes;
}

/// For the rest of the process.
void filterSystemCalls(std::span<const sock_filter> program) {
    const sock_fprog filter = {.len = static_cast<unsigned short>(program.size()),
                               .filter = const_cast<sock_filter*>(program.data())};
    // Without the first call, an unprivileged process may not install a filter. A failure ends the
    // process, so this belongs in a forked child; its code 1 is none that the attribute test
    // expects.
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) != 0) {
        _exit(1);
    }
}

/// Has the file system refuse files without a name, as some do.
void refuseUnnamedFiles() {
    // A jump's last two numbers say how many instructions to skip when the test holds and when it
    // does not. Calls other than openat skip 3, to the final ALLOW. For openat, the third argument
    // holds the flags. O_TMPFILE includes the bit of O_DIRECTORY, which is masked out here, as
    // otherwise every opening of a directory would be refused too.
    const sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_TMPFILE & ~O_DIRECTORY, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    filterSystemCalls(program);
}

/// Has every reading of a file's extended attributes fail with the error, and every removal of one with EPERM.
void failAttributeCalls(int readError) {
    // The two calls are matched by number: getxattr by path and fremovexattr by descriptor. An
    // edit that came to use other calls, such as fgetxattr, would need their numbers here.
    const sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_getxattr, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | static_cast<unsigned>(readError)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fremovexattr, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    filterSystemCalls(program);
}

/// Edits "file" again and again, each time to other content, until it is killed.
pid_t startReplacing(bool withUnnamedFiles) {
    const Ref path = pb::path("file");
    std::vector<Ref<PbBuffer>> contents;
    // Two contents in turn make each edit a visible change, and 256 KiB spans enough pages for a
    // kill to land in the middle of a write.
    for (const char first : {'a', 'b'}) {
        contents.push_back(pb::buffer(std::string(256 * 1024, first)));
    }
    // Callers must check the result before they pass it to kill: after a failed fork it is -1, and
    // kill(-1) signals every process that this user may signal.
    const pid_t child = fork();
    if (child == 0) {
        // The loop below ends only when an edit fails, so without this the child would outlive a
        // test program that dies.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (!withUnnamedFiles) {
            refuseUnnamedFiles();
        }
        for (size_t count = 0; pb___PathFileReplaceContent(path, contents[count % 2], 0644); ++count) {
        }
        _exit(1);
    }
    return child;
}

// With a size of 0, getxattr returns the length of the value and copies nothing; a missing
// attribute gives -1 and thus false.
bool hasAccessList(const char* name) {
    return getxattr(name, "system.posix_acl_access", nullptr, 0) > 0;
}

TEST_F(PathFileReplace, GivesTheModeAndLeavesEarlierReadersTheOldContent) {
    put("file", "old");
    // Nothing is read before the replacement, so the 'o' checked later comes from the old file,
    // which the open descriptor keeps alive. Writing in place would give an 'n'.
    std::ifstream reader("file");
    ASSERT_TRUE(pb___PathFileReplace(pb::path("file"), pb::buffer("new"), 0600));

    EXPECT_EQ(get("file"), "new");
    EXPECT_EQ(statusOf("file").st_mode, S_IFREG | 0600);
    EXPECT_EQ(reader.get(), 'o');
    EXPECT_EQ(entryCount(), 1);
}

TEST_F(PathFileReplace, FollowsALinkOnlyToEditAndThenKeepsModeAndOwner) {
    put("target", "old");
    // The owner is set before the mode, since chown can clear the set-user-ID bit in 4750.
    ASSERT_EQ(system("chown 12:34 target && chmod 4750 target && ln -s target link"), 0);

    // The mode passed counts only for a file that is not there yet: the target keeps 4750 despite
    // 0644, while "missing" below gets its 0666.
    ASSERT_TRUE(pb___PathFileReplaceContent(pb::path("link"), pb::buffer("edited"), 0644));
    const struct stat status = statusOf("target");
    EXPECT_EQ(std::tuple(status.st_mode, status.st_uid, status.st_gid), std::tuple(S_IFREG | 04750, 12, 34));

    // Here the link itself gives way to a regular file, and its former target keeps the edited
    // content.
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
    // From now on, a file created in this directory inherits an access list, which the edit of
    // "without" has to take off again. "with" was edited before this, so its list can only have
    // come from the old file.
    ASSERT_TRUE(grantRead(".", "system.posix_acl_default"));
    ASSERT_TRUE(pb___PathFileReplaceContent(pb::path("without"), pb::buffer("x"), 0644));

    EXPECT_TRUE(hasAccessList("with"));
    EXPECT_FALSE(hasAccessList("without"));
}

/// An attribute that the old file lacks is no failure; one that cannot be read is, and gives the reason, whatever
/// taking the attribute off the new file then meets.
TEST_F(PathFileReplace, AnAttributeThatCannotBeReadFailsTheEditForItsReason) {
    // ENODATA says that the attribute is not there and ENOTSUP that the file system has none, so
    // there is nothing to carry over and the edit goes on.
    const struct {
        int error;
        bool edits;
    } cases[] = {{EIO, false}, {EACCES, false}, {ENODATA, true}, {ENOTSUP, true}};
    for (const auto [error, edits] : cases) {
        put("file", "old");
        const pid_t child = fork();
        if (child == 0) {
            failAttributeCalls(error);
            const bool edited = pb___PathFileReplaceContent(pb::path("file"), pb::buffer("new"), 0644);
            // The exit code carries errno to the parent. If the EPERM of a failed removal had
            // covered the first error, the parent would see 1 instead of, say, 5 for EIO.
            _exit(edited ? 0 : errno);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), edits ? 0 : error) << strerrorname_np(error);
        EXPECT_EQ(get("file"), edits ? "new" : "old") << strerrorname_np(error);
        EXPECT_EQ(entryCount(), 1);
    }
}

TEST_F(PathFileReplace, ChangesNothingWhenItFails) {
    shrinkToOnePage();
    // This takes the only page there is, so a second copy of the file finds no room.
    put("file", "fills the disk");
    ASSERT_EQ(mkfifo("pipe", 0600), 0);

    for (const auto replace : {pb___PathFileReplace, pb___PathFileReplaceContent}) {
        EXPECT_FALSE(replace(pb::path("file"), pb::buffer("new"), 0600));
        // Empty content needs no page, so the pipe and the missing directory are refused for what
        // they are and not for the full disk.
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
    // Only "file" and "pipe" are left: the prepared file outlived the refused replacement of the
    // pipe and went with the successful one.
    EXPECT_EQ(entryCount(), 2);
}

TEST_F(PathFileReplace, RemovesOnlyWhatAnEarlierReplacementLeft) {
    put("file", "old");
    // A leftover is known by the prefix and exactly six letters or digits after it, as in AbC123.
    // The next three names have five, seven, and six with an underscore. The later ones with this
    // prefix have a fitting name and are kept for what they are: a directory, a link, a file with
    // two names, a pipe and a locked file.
    put(".replace-locked-AbC123", "a copy that a killed process left");
    put(".replace-locked-AbC12", "");
    put(".replace-locked-AbC1234", "");
    put(".replace-locked-AbC_23", "");
    put("other", "");
    ASSERT_EQ(mkdir(".replace-locked-dir123", 0700), 0);
    ASSERT_EQ(symlink("file", ".replace-locked-lnk123"), 0);
    ASSERT_EQ(link("other", ".replace-locked-two123"), 0);
    // Opening a pipe to read waits for a writer, so a clean-up that did so without O_NONBLOCK
    // would hang here.
    ASSERT_EQ(mkfifo(".replace-locked-fifo12", 0600), 0);
    // Another process's replacement, still under way.
    put(".replace-locked-held12", "");
    // A flock belongs to the opening of the file, not to the process, so this one also holds
    // against a descriptor that the library opens in the same process. It must stay open until the
    // replacement is done.
    const pb::Descriptor held(open(".replace-locked-held12", O_RDONLY | O_CLOEXEC));
    ASSERT_EQ(flock(held.get(), LOCK_EX), 0);
    // What earlier versions named their temporaries, which they did not lock.
    put(".replace-AbC123", "");

    ASSERT_TRUE(pb___PathFileReplace(pb::path("file"), pb::buffer("new"), 0600));
    EXPECT_FALSE(exists(".replace-locked-AbC123"));
    for (const char* kept : {".replace-locked-AbC12", ".replace-locked-AbC1234", ".replace-locked-AbC_23",
                             ".replace-locked-dir123", ".replace-locked-lnk123", ".replace-locked-two123",
                             ".replace-locked-fifo12", ".replace-locked-held12", ".replace-AbC123"}) {
        EXPECT_TRUE(exists(kept)) << kept;
    }
    // The nine kept above, "file" and "other".
    EXPECT_EQ(entryCount(), 11);
}

/// Where another user can add entries to the directory, one of theirs that looks like a leftover is theirs to keep.
TEST_F(PathFileReplace, RemovesFromADirectoryOthersCanWriteOnlyWhatThisUserLeft) {
    // In "shared" anyone may create entries, and "theirs" belongs to user 65534, so there the
    // owner of an entry decides. In "ours" only this user can add entries, and a leftover goes
    // whoever owns it.
    const struct {
        const char* directory;
        const char* setUp;
        bool removesOthers;
    } cases[] = {
        {"shared", "chmod 1777 shared", false},
        {"theirs", "chown 65534 theirs && chmod 0755 theirs", false},
        {"ours", "chmod 0755 ours", true},
    };
    for (const auto& [directory, setUp, removesOthers] : cases) {
        const std::string inside = std::string(directory) + "/";
        ASSERT_EQ(mkdir(directory, 0700), 0);
        put(inside + ".replace-locked-mine12", "");
        // "their1" has six characters like "mine12", so both names fit the pattern and only the
        // owner tells them apart.
        put(inside + ".replace-locked-their1", "");
        ASSERT_EQ(system(("chown 65534 " + inside + ".replace-locked-their1 && " + setUp).c_str()), 0);

        ASSERT_TRUE(pb___PathFileReplace(pb::path(inside + "file"), pb::buffer("new"), 0600));
        EXPECT_FALSE(exists((inside + ".replace-locked-mine12").c_str())) << directory;
        EXPECT_EQ(exists((inside + ".replace-locked-their1").c_str()), !removesOthers) << directory;
    }
}

// The failed ones are included in those done.
struct Replacements {
    int done = 0;
    int failed = 0;
};

/// Replaces "older" for so long as earlier versions did, through mkostemp's name and without a lock.
Replacements replaceAsEarlierVersions(std::chrono::milliseconds duration) {
    const std::string content(64 * 1024, 'o');
    Replacements replacements;
    for (const auto end = std::chrono::steady_clock::now() + duration; std::chrono::steady_clock::now() < end;
         ++replacements.done) {
        // The name is made anew each time, since mkostemp writes over the X's and refuses a
        // template without them.
        std::string name = ".replace-XXXXXX";
        const pb::Descriptor file(mkostemp(name.data(), O_CLOEXEC));
        const bool written =
            file && write(file.get(), content.data(), content.size()) == std::ssize(content) && fsync(file.get()) == 0;
        // The rename fails when the temporary has been taken away in the meantime, which is what
        // the caller looks for.
        replacements.failed += !written || rename(name.c_str(), "older") != 0;
    }
    return replacements;
}

/// A program with an earlier version of the library replaces its own file beside ours, and none of its temporaries
/// are taken from it.
TEST_F(PathFileReplace, LeavesTheTemporariesOfEarlierVersionsToThem) {
    for (const bool withUnnamedFiles : {true, false}) {
        put("file", "");
        const pid_t ours = startReplacing(withUnnamedFiles);
        ASSERT_GT(ours, 0);
        // The result is asserted only after the child is killed and reaped, as a failed ASSERT
        // leaves the test at once and would leave the child running.
        const bool started = test::waitUntil([&] { return !get("file").empty(); });
        const auto [done, failed] = replaceAsEarlierVersions(std::chrono::seconds(2));
        kill(ours, SIGKILL);
        ASSERT_EQ(waitpid(ours, nullptr, 0), ours);
        ASSERT_TRUE(started);
        std::printf("%s unnamed files, %d of %d earlier replacements failed\n", withUnnamedFiles ? "with" : "without",
                    failed, done);
        // Without this, a loop that never ran would pass as one without failures.
        EXPECT_GT(done, 0);
        EXPECT_EQ(failed, 0);
    }
}

/// Killed at any moment, an edit leaves at most a file that is no more open than the old one, and the next replacement
/// takes it away. So it is whether or not the file system can make files without a name.
TEST_F(PathFileReplace, AKilledReplacementLeavesNothingForLong) {
    constexpr int runs = 20;
    put("file", "");
    ASSERT_EQ(chmod("file", 0600), 0);
    for (const bool withUnnamedFiles : {true, false}) {
        size_t killsThatLeftOne = 0;
        std::vector<mode_t> modes;
        for (int run = 0; run < runs; ++run) {
            const std::string before = get("file");
            // Only growth over this number counts as a file left by the kill in this run.
            const size_t earlier = temporaryModes().size();
            const pid_t child = startReplacing(withUnnamedFiles);
            ASSERT_GT(child, 0);
            const bool replaced = test::waitUntil([&] { return get("file") != before; });
            kill(child, SIGKILL);
            ASSERT_EQ(waitpid(child, nullptr, 0), child);
            ASSERT_TRUE(replaced);
            modes = temporaryModes();
            killsThatLeftOne += modes.size() > earlier;
            // The edits pass 0644, so a temporary made with that mode would have 0044 beyond the
            // 0600 of the old file and fail here.
            EXPECT_TRUE(std::ranges::all_of(modes, [](mode_t mode) { return (mode & ~0600) == 0; }));
            // Clears away what the kill left and empties the file again, so that the next child's
            // first edit shows as a change.
            ASSERT_TRUE(pb___PathFileReplace(pb::path("file"), pb::buffer(""), 0600));
        }
        const size_t kept = temporaryModes().size();
        std::printf("%s unnamed files, %zu of %d kills left a file, and %zu were there after the last replacement\n",
                    withUnnamedFiles ? "with" : "without", killsThatLeftOne, runs, kept);
        EXPECT_EQ(kept, 0);
    }
}
}  // namespace
