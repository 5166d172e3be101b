/*
 * Makes a tree of files, directories and links with mixed owners and modes, then checks which
 * names the pb___Path functions accept and what reason they give otherwise. SetUp builds the tree
 * with shell commands, and the static helpers turn a call into a single string, either its result
 * or the reason for a refusal. The tests can so be tables of a name and the string expected for
 * it. Names are relative to the working directory, which has to be the root of the tree. The chown
 * and mount calls need the rights of root.
 */
#include <pb/pb_path_trust.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/scope.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "file_tree.hpp"

namespace {

constexpr uid_t nobody = 65534;

/// The tree's root, like /tmp, may be written by all.
class PathTrust : public test::FileTree {
protected:
    // The order of the commands matters. The copies in own are made before the owners change, and
    // theirs/file goes back to root after the recursive chown, so that its directory alone is at
    // fault. The open directory gets its mode from chmod because the umask would take bits from a
    // plain mkdir. With -h, chown changes a link and not what it points to.
    void SetUp() override {
        // A fatal failure inside a called function leaves that function alone. Without the wrapper
        // the commands below would run although the tree was not set up.
        ASSERT_NO_FATAL_FAILURE(FileTree::SetUp());
        ASSERT_EQ(
            system("umask 022; mkdir own theirs open && chmod 0777 open && mkdir -m 1777 sticky &&"
                   "for d in own theirs open sticky; do echo \"$d's\" >$d/file; chmod 0600 $d/file; done &&"
                   "cp -p own/file own/theirs && cp -p own/file own/group && cp -p own/file own/others &&"
                   "chmod 0620 own/group && chmod 0602 own/others &&"
                   "cp -p own/file own/readable && chmod 0640 own/readable &&"
                   "chown -R nobody: theirs own/theirs &&"
                   "chown root: theirs/file &&"
                   "ln -s file own/link && ln -s . own/here && ln -s loop own/loop && ln -s /nowhere own/dangling &&"
                   "ln -s file own/their-link && chown -h nobody: own/their-link && ln -s own theirs-to-own &&"
                   "chown -h nobody: theirs-to-own && ln -s own roots-to-own && ln -s ../own/file sticky/link"),
            0);
    }

    /// The reason for a refusal, or the content of the file.
    static std::string read(const std::string& name) {
        Ref<PbString> reason;
        const Ref content = pb___PathTrustedReadBuffer(pb::path(name), -1, reason.slot());
        // Exactly one of the two may be null: a refusal without a reason fails here, and so does
        // content that comes with one.
        EXPECT_NE(!content, !reason) << name;
        return content ? std::string(pb::byteText(content)) : pb::utf8(reason);
    }

    /// The same for a file that holds a private key.
    static std::string readSecret(const std::string& name) {
        Ref<PbString> reason;
        const Ref content = pb___PathSecretReadBuffer(pb::path(name), -1, reason.slot());
        EXPECT_NE(!content, !reason) << name;
        return content ? std::string(pb::byteText(content)) : pb::utf8(reason);
    }

    // The file itself need not exist, as the name own/new shows. A refusal and a reason have to
    // come together.
    static std::string replaceable(const std::string& name) {
        Ref<PbString> reason;
        const bool trusted = pb___PathTrustedForReplacing(pb::path(name), reason.slot());
        EXPECT_NE(trusted, !!reason) << name;
        return trusted ? "trusted" : pb::utf8(reason);
    }

    /// Where the tree is, as a command that mends a mode names it.
    static std::string here() {
        // The chmod commands in the reasons name an absolute path even where the test passes a
        // relative one, so the expected text is put together from the working directory.
        char directory[PATH_MAX];
        return getcwd(directory, sizeof directory) ? directory : "";
    }

    // Just the outcome leaves this method. What O_CREAT made stays in the tree, where the test can
    // look at it with stat.
    static std::string open(const std::string& name, int flags) {
        Ref<PbString> reason;
        const pb::Descriptor file(pb___PathTrustedOpen(pb::path(name), flags, reason.slot()));
        EXPECT_NE(!file, !reason) << name;
        return file ? "opened" : pb::utf8(reason);
    }
};

// The file, the directory that holds it and the links on the way are judged. The directory above
// own may be written by all, and own/file is still read.
TEST_F(PathTrust, OnlyWhatNoOneElseCanChangeIsRead) {
    const std::string foreignLink = "it is reached through a link that another user owns";
    // The owner of a link is reported before the directory it lies in: theirs-to-own and
    // roots-to-own both lie in the tree's root, but the first is refused for its owner. The sticky
    // bit does not make a directory acceptable. Write permission for others is refused, while
    // own/readable, with mode 0640, passes.
    const std::pair<std::string, std::string> cases[] = {
        {"own/file", "own's\n"},
        {"own/link", "own's\n"},
        {"own/here/here/file", "own's\n"},
        {"roots-to-own/file", "it is reached through a link in a directory that others may write"},
        {"sticky/link", "it is reached through a link in a directory that others may write"},
        {"own/their-link", foreignLink},
        {"theirs-to-own/file", foreignLink},
        {"own/theirs", "it belongs to another user"},
        {"own/group", "its group or others may write to it; run 'chmod go-w " + here() + "/own/group'"},
        {"own/others", "its group or others may write to it; run 'chmod go-w " + here() + "/own/others'"},
        {"own/readable", "own's\n"},
        {"theirs/file", "the directory that holds it belongs to another user"},
        {"open/file", "group or others may write to the directory that holds it; run 'chmod go-w " + here() + "/open'"},
        // Everyone's directory stays as it is.
        {"sticky/file", "group or others may write to the directory that holds it"},
        {"own/missing", "no such file"},
        {"own/dangling", "no such file"},
        {"own/file/more", "a component of its path is not a directory"},
        {"own/loop", "it is reached through too many links"},
        {"own/..", "it names no entry of a directory"},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(read(name), expected) << name;
    }
    char directory[PATH_MAX];
    // The array holds no usable text if getcwd fails, so the test has to stop here.
    ASSERT_TRUE(getcwd(directory, sizeof directory));
    EXPECT_EQ(read(directory + std::string("/own/here/file")), "own's\n");
}

TEST_F(PathTrust, NoOneElseMayReadAFileThatHoldsAKey) {
    // Mode 0640 is now refused too. The command is chmod 600 instead of go-w, since it clears the
    // read and write bits together. For a foreign owner no command is given, as a new mode would
    // not help.
    const std::pair<std::string, std::string> cases[] = {
        {"own/file", "own's\n"},
        {"own/link", "own's\n"},
        {"own/readable", "its group or others may read it; run 'chmod 600 " + here() + "/own/readable'"},
        {"own/group", "its group or others may write to it; run 'chmod 600 " + here() + "/own/group'"},
        {"own/theirs", "it belongs to another user"},
        {"open/file", "group or others may write to the directory that holds it; run 'chmod go-w " + here() + "/open'"},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(readSecret(name), expected) << name;
    }
}

TEST_F(PathTrust, AFileIsPutOnlyWhereItWouldBeTrusted) {
    // The mode of a file about to be replaced does not count, so own/group passes here though it
    // may not be read; its owner does count. For a missing directory the answer depends on the
    // nearest one that exists. The install command repeats the name as given, while chmod gets the
    // absolute path. The calls of here() must run before the working directory changes below.
    const std::pair<std::string, std::string> cases[] = {
        {"own/new", "trusted"},
        {"own/group", "trusted"},
        {"own/link", "trusted"},
        {"own/theirs", "it belongs to another user"},
        {"theirs/new", "the directory that holds it belongs to another user"},
        {"open/new", "group or others may write to the directory that holds it; run 'chmod go-w " + here() + "/open'"},
        {"sticky/new", "group or others may write to the directory that holds it"},
        {"sticky/link", "it is reached through a link in a directory that others may write"},
        {"theirs-to-own/new", "it is reached through a link that another user owns"},
        {"own/missing/new", "the directory that holds it does not exist; run 'install -d -m 0700 own/missing/'"},
        {"sticky/missing/new", "the directory that holds it does not exist; run 'install -d -m 0700 sticky/missing/'"},
        {"open/missing/new",
         "the directory that holds it does not exist, and none is made in a directory that group or "
         "others may write; run 'chmod go-w " +
             here() + "/open'"},
        {"theirs/missing/new", "the directory that holds it does not exist, and would lie in another user's directory"},
        {"own/read-only/missing/new",
         "the directory that holds it does not exist, and cannot be made on a read-only file system"},
    };
    ASSERT_EQ(mkdir("own/read-only", 0700), 0);
    ASSERT_EQ(mount("none", "own/read-only", "tmpfs", MS_RDONLY, nullptr), 0);
    // The name is relative, so the working directory must be the tree's root again when the scope
    // ends.
    const pb::ScopeExit unmount([] { umount("own/read-only"); });
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(replaceable(name), expected) << name;
    }
    // The working directory is the nearest above a name of one component.
    ASSERT_EQ(chdir("own/read-only"), 0);
    EXPECT_EQ(replaceable("missing/new"),
              "the directory that holds it does not exist, and cannot be made on a read-only file system");
    // Two levels up from own/read-only is the tree's root, where the unmounting above finds its
    // name.
    ASSERT_EQ(chdir("../.."), 0);
}

TEST_F(PathTrust, ADirectoryIsCreatedOnlyWhereItIsTrusted) {
    constexpr int create = O_RDONLY | O_DIRECTORY | O_CREAT;
    // The mask can be read only by setting it, so the second call puts it back.
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(open("own/new/", create), "opened");
    struct stat status;
    ASSERT_EQ(stat("own/new", &status), 0);
    // The mask of the process applies to the new directory: 022 leaves 0711, and 077 leaves 0700.
    // The 07777 cuts off the bits for the file type.
    EXPECT_EQ(status.st_mode & 07777, 0711 & ~mask);

    // The link is followed, and it ends at a plain file.
    EXPECT_EQ(open("own/link/", create), "it is not a directory");
    EXPECT_EQ(open("theirs-to-own/other/", create), "it is reached through a link that another user owns");
    EXPECT_EQ(open("open/other/", create),
              "group or others may write to the directory that holds it; run 'chmod go-w " + here() + "/open'");
    EXPECT_EQ(open("own/other/", O_RDONLY | O_DIRECTORY), "no such file");
    // This covers two calls, because theirs-to-own/other would also have been made as own/other.
    EXPECT_NE(stat("own/other", &status), 0);
    EXPECT_NE(stat("open/other", &status), 0);
}

}  // namespace
