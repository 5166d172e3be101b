#include <vxa_admin/vxa_admin_function_package_install.h>

#include <pb/pb_runtime_paths.h>
#include <tr/tr.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/path.hpp>
#include <pb/cxx/scope.hpp>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>

#include "support/runtime.hpp"
#include "vxa_admin/function/packages.hpp"
#include "vxa_admin/function/stand_in.hpp"

namespace {

using Install = Ref<VxaAdminFunctionPackageInstall>;

const std::string content = "0123456789";
const std::string missing = "(missing)";
constexpr uid_t nobody = 65534;

std::string directory(int64_t kind) {
    return *pb::systemPath(Ref(pbRuntimePathsPath(Ref(pbRuntimePaths()), kind)));
}

std::string uploadPath(const std::string& name) {
    return directory(PB_RUNTIME_PATH_DATA_TEMP) + "vxadmin/" + name;
}

Ref<PbString> optionalString(const char* text) {
    return text ? pb::string(text) : nullptr;
}

/// Signs with a new key, and makes that the trusted one.
std::string sign(const std::string& bytes) {
    test::writeFile("/tmp/signed", bytes);
    return test::withPackages("signer = Signer('/tmp'); signer.trust('" + directory(PB_RUNTIME_PATH_PRODUCT) +
                              "'); print(signer.sign('/tmp/signed'))");
}

bool write(VxaAdminFunctionPackageInstall* install, std::string_view bytes) {
    return vxaAdminFunctionPackageInstallWrite(install, pb::buffer(bytes));
}

int64_t resultOf(VxaAdminFunctionPackageInstall* install) {
    EXPECT_TRUE(test::waitFor(install, vxaAdminFunctionPackageInstallEndAddSignalable));
    return vxaAdminFunctionPackageInstallEndResult(install);
}

std::string linesOf(const Install& install) {
    return test::takeLines(install, vxaAdminFunctionPackageInstallOutput);
}

/// What a local user without privileges can do.
void runAsNobody(const std::string& script) {
    test::outputOf({"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "sh", "-ec", script});
}

bool waitForContent(const std::string& file, const std::string& expected) {
    return test::waitUntil([&] { return test::readFile(file) == expected; });
}

struct Lines : pb::Object<Lines> {
    static constexpr char sortName[] = "TEST___LINES";
    std::string marker;
    std::string text;
};

/// The notable trace lines that hold the marker, while it lives. Take them once the job has ended.
class Refusals {
public:
    explicit Refusals(std::string marker = "] working directory ") : lines_(pb::make<Lines>(std::move(marker))) {}

    std::string take() { return std::exchange(lines_->text, ""); }

private:
    static void record(PbObj* object, PbString*, bool notable, PbString* line) {
        Lines& lines = *pb::as<Lines>(object);
        if (notable && pb::utf8(line).find(lines.marker) != std::string::npos) {
            lines.text += pb::utf8(line) + "\n";
        }
    }

    Ref<Lines> lines_;
    Ref<TrRecorder> recorder_ = trRecorderCreate(record, pb::obj(lines_.get()));
};

class PackageInstall : public testing::Test {
protected:
    struct Request {
        std::string name = "tiny.rpm";
        const char* initiator = nullptr;
        const char* product = nullptr;
    };

    /// The name is the last of several components, whatever it holds.
    Install announce(const Request& request, int64_t size = std::ssize(content)) const {
        Ref path = pb::path("/somewhere/else/");
        pbPathAppendComponentFilename(path.slot(), pb::string(request.name));
        return vxaAdminFunctionPackageInstallCreate(path, nullptr, size, signature, optionalString(request.initiator),
                                                    optionalString(request.product), nullptr);
    }

    Install upload(const Request& request, const std::string& bytes = content) const {
        const Install install = announce(request, std::ssize(bytes));
        write(install, bytes);
        return install;
    }

    Install installResource(const char* name) const {
        const Ref resource = resNameTryDecode(pb::string(name));
        return vxaAdminFunctionPackageInstallCreate(nullptr, resource, 0, signature, nullptr, nullptr, nullptr);
    }

    Ref<PbString> signature = pb::string(sign(content));
};

TEST_F(PackageInstall, TheRealYumInstallsAnUpload) {
    const std::string package = test::readFile(
        test::withPackages("prepare_package_manager(); print(build_package('/tmp', 'tiny', payload=bytes(200000)))"));
    signature = pb::string(sign(package));

    const Install install = upload({.name = "it's a *tiny; one.rpm"}, package);
    EXPECT_EQ(resultOf(install), 0) << linesOf(install);
    EXPECT_TRUE(linesOf(install).ends_with("Complete!\n"));
    EXPECT_EQ(test::withPackages("print(installed_version('tiny'))"), "1.0");
}

TEST_F(PackageInstall, TakesExactlyTheAnnouncedBytes) {
    const test::StandIn yum("yum", R"(echo "$*"; cat "$3"; exit 7)");
    test::writeFile(uploadPath("tiny.rpm"), "a longer file that nobody holds");
    const Install install = announce({});
    EXPECT_FALSE(write(install, content + "!"));
    EXPECT_TRUE(write(install, content.substr(0, 4)));
    EXPECT_TRUE(write(install, content.substr(4)));
    EXPECT_FALSE(write(install, "!"));

    EXPECT_EQ(resultOf(install), 7);
    EXPECT_EQ(linesOf(install), "localinstall -y /proc/self/fd/3/tiny.rpm\n" + content + "\n");
    EXPECT_EQ(test::readFile(uploadPath("tiny.rpm")), missing);
}

TEST_F(PackageInstall, NothingRunsWithoutAMatchingSignature) {
    const test::StandIn yum("yum", "touch /tmp/ran");
    const test::StandIn systemctl("systemctl", "touch /tmp/ran");
    const auto expectRefusal = [&](const char* why, const std::string& bytes = content) {
        EXPECT_EQ(resultOf(upload({.product = "vornixmon"}, bytes)), VXA_ADMIN_JOB_RESULT_BAD_SIGNATURE) << why;
        EXPECT_EQ(test::readFile(uploadPath("tiny.rpm")), missing) << why;
    };
    expectRefusal("a flipped bit", "1123456789");
    sign(content);
    expectRefusal("another key");
    for (const char* text : {static_cast<const char*>(nullptr), "", "not base64!", "AAAA"}) {
        signature = optionalString(text);
        expectRefusal("no signature");
    }
    signature = pb::string(sign(content));
    std::remove((directory(PB_RUNTIME_PATH_PRODUCT) + "package-signing-key.pem").c_str());
    expectRefusal("no key");
    EXPECT_EQ(test::readFile("/tmp/ran"), missing);
}

/// A key that someone else could have replaced with their own is no key.
TEST_F(PackageInstall, AKeyThatOthersCouldChangeIsRefused) {
    const test::StandIn yum("yum", "touch /tmp/ran");
    const std::string product = directory(PB_RUNTIME_PATH_PRODUCT);
    const std::string key = product + "package-signing-key.pem";
    Refusals refusals("] key ");
    const auto expectRefusal = [&](const std::string& reason) {
        EXPECT_EQ(resultOf(upload({})), VXA_ADMIN_JOB_RESULT_BAD_SIGNATURE) << reason;
        EXPECT_EQ(refusals.take(),
                  "[vxaAdmin___FunctionPackageInstallImpSignaturesCheck()] key [" + key + "]: " + reason + "\n");
    };
    ASSERT_EQ(chown(key.c_str(), nobody, nobody), 0);
    expectRefusal("it belongs to another user");
    ASSERT_EQ(chown(key.c_str(), 0, 0), 0);
    ASSERT_EQ(chmod(product.c_str(), 0777), 0);
    expectRefusal("group or others may write to the directory that holds it; run 'chmod go-w " +
                  std::filesystem::canonical(product).string() + "'");
    ASSERT_EQ(chmod(product.c_str(), 0755), 0);
    EXPECT_EQ(test::readFile("/tmp/ran"), missing);
}

TEST_F(PackageInstall, ANameReachesNeitherAnotherDirectoryNorTheShell) {
    const test::StandIn yum("yum", "touch /tmp/ran");
    for (const char* name : {"", ".", "..", "../escaped.rpm"}) {
        EXPECT_EQ(resultOf(upload({.name = name})), VXA_ADMIN_JOB_RESULT_FAILED) << name;
    }
    for (const char* name : {"$(yum).rpm", "`yum`.rpm", "\";yum;\".rpm"}) {
        EXPECT_EQ(resultOf(upload({.name = name})), VXA_ADMIN_JOB_RESULT_CANNOT_START) << name;
    }
    EXPECT_EQ(test::readFile("/tmp/ran"), missing);
}

TEST_F(PackageInstall, AWorkingDirectoryThatOthersCouldChangeIsRefused) {
    const test::StandIn yum("yum", "touch /tmp/ran");
    Refusals refusals;
    const std::string working = uploadPath("");
    const pb::ScopeExit restore([&] {
        EXPECT_EQ(chown(working.c_str(), 0, 0), 0);
        EXPECT_EQ(chmod(working.c_str(), 0711), 0);
    });

    const struct {
        uid_t owner;
        mode_t mode;
        const char* reason;
    } cases[] = {
        {nobody, 0777, "it belongs to another user"},
        {nobody, 0700, "it belongs to another user"},
        {0, 0771, "its group or others may write to it; run 'chmod go-w "},
        {0, 0713, "its group or others may write to it; run 'chmod go-w "},
    };
    const std::string mended = std::filesystem::canonical(working).string() + "'";
    for (const auto [owner, mode, reason] : cases) {
        ASSERT_EQ(chown(working.c_str(), owner, owner), 0);
        ASSERT_EQ(chmod(working.c_str(), mode), 0);
        EXPECT_EQ(resultOf(upload({})), VXA_ADMIN_JOB_RESULT_FAILED) << owner << " " << std::oct << mode;
        EXPECT_EQ(refusals.take(), "[vxaAdmin___FunctionPackageInstallImpCreate()] working directory [" + working +
                                       "] refused: " + reason + (owner ? "" : mended) + "\n");
    }
    EXPECT_EQ(test::readFile("/tmp/ran"), missing);
}

/// A shared place for temporary data, where a local user was first to plant a link under its name.
TEST_F(PackageInstall, ALinkPlantedAtTheTemporaryPathLeadsNowhere) {
    const test::StandIn yum("yum", R"(cat "$3")");
    const std::string shared = "/tmp/shared-temp";
    ASSERT_EQ(setenv("QX_VORNIXAD_TEMP_PATH", shared.c_str(), 1), 0);
    const auto restart = [this] {
        signature = nullptr;
        pbRuntimeShutdown();
        test::startRuntime(test::defaultRuntimeFlags(), "vxa_admin");
        signature = pb::string(sign(content));
    };
    const pb::ScopeExit restore([&] {
        unsetenv("QX_VORNIXAD_TEMP_PATH");
        restart();
    });
    test::outputOf({"sh", "-ec",
                    "mkdir -p -m 0700 /var/keep/vxadmin/sub /tmp/crond; cd /var/keep/vxadmin; "
                    "echo kept >important.conf; echo kept >sub/f"});
    const std::string refusal = "[vxaAdmin___FunctionPackageInstallImpCreate()] working directory [" + shared +
                                "/vxadmin/] refused: it is reached through a link that another user owns\n";
    for (const char* target : {"/var/keep", "/tmp/crond"}) {
        runAsNobody("ln -sfn " + std::string(target) + " " + shared);
        restart();
        Refusals refusals;
        EXPECT_EQ(resultOf(upload({})), VXA_ADMIN_JOB_RESULT_FAILED) << target;
        EXPECT_EQ(refusals.take(), refusal) << target;
    }
    EXPECT_EQ(
        test::outputOf({"sh", "-c", "cat /var/keep/vxadmin/important.conf /var/keep/vxadmin/sub/f; ls /tmp/crond"}),
        "kept\nkept\n");

    // A directory of root's own there is used.
    std::remove(shared.c_str());
    ASSERT_EQ(mkdir(shared.c_str(), 0755), 0);
    restart();
    const Install install = upload({});
    EXPECT_EQ(resultOf(install), 0);
    EXPECT_EQ(linesOf(install), content + "\n");
}

/// Someone plants a link under the upload's name to a file of theirs, to change that once the signature is checked.
TEST_F(PackageInstall, AnUploadIsANewFileWhateverHadItsName) {
    const test::StandIn yum("yum", R"(pause; cat "$3")");
    const std::string theirs = directory(PB_RUNTIME_PATH_DATA_TEMP) + "theirs";
    for (const auto plant : {link, symlink}) {
        test::writeFile(theirs, "their own");
        ASSERT_EQ(chown(theirs.c_str(), nobody, nobody), 0);
        ASSERT_EQ(plant(theirs.c_str(), uploadPath("tiny.rpm").c_str()), 0);
        const Install install = upload({});
        ASSERT_TRUE(yum.waitForPause());
        EXPECT_EQ(test::readFile(theirs), "their own");
        runAsNobody("printf unsigned >" + theirs);
        yum.resume();
        EXPECT_EQ(resultOf(install), 0);
        EXPECT_EQ(linesOf(install), content + "\n");
    }
}

/// Puts the directory for temporary data back, after the owner of the data directory has replaced it.
auto restoreTemporaryDirectory(const std::string& data) {
    return pb::ScopeExit([data] {
        test::outputOf({"sh", "-ec", "cd " + data + "; rm -r temp; mv checked temp; chown root:root ."});
    });
}

/// The working directory and the one that holds it are root's, but the data directory above them is not: its owner
/// moves the temporary directory away and puts another in its place.
TEST_F(PackageInstall, TheInstallationReadsTheCheckedBytesWhateverIsRenamedAbove) {
    const test::StandIn yum("yum", R"(pause; cat "$3")");
    const std::string data = directory(PB_RUNTIME_PATH_DATA);
    ASSERT_EQ(chown(data.c_str(), nobody, nobody), 0);
    const auto restore = restoreTemporaryDirectory(data);
    const Install install = upload({});
    ASSERT_TRUE(yum.waitForPause());
    runAsNobody("cd " + data + "; mkdir -p swap/vxadmin; printf unsigned >swap/vxadmin/tiny.rpm; mv temp checked;" +
                "mv swap temp");
    yum.resume();
    EXPECT_EQ(resultOf(install), 0);
    EXPECT_EQ(linesOf(install), content + "\n");
}

/// Exchanges the two names as nobody, again and again, until it is killed or this thread ends.
pid_t startSwapping(const std::string& one, const std::string& other) {
    const pid_t swapper = fork();
    if (swapper == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (syscall(SYS_setresgid, nobody, nobody, nobody) == 0 &&
            syscall(SYS_setresuid, nobody, nobody, nobody) == 0) {
            for (;;) {
                syscall(SYS_renameat2, AT_FDCWD, one.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE);
            }
        }
        _exit(1);
    }
    return swapper;
}

/// The owner of the data directory swaps the directory for temporary data with a link to a directory of root's, time
/// and again, to have what is in that emptied as the module starts.
TEST_F(PackageInstall, StartingEmptiesOnlyTheWorkingDirectory) {
    const test::StandIn systemctl("systemctl", "exit 1");
    const std::string data = directory(PB_RUNTIME_PATH_DATA);
    ASSERT_EQ(mkdir("/tmp/roots", 0700), 0);
    ASSERT_EQ(mkdir("/tmp/roots/vxadmin", 0700), 0);
    test::writeFile("/tmp/roots/vxadmin/file", "root's");
    ASSERT_EQ(chown(data.c_str(), nobody, nobody), 0);
    runAsNobody("ln -s /tmp/roots " + data + "link");
    const pid_t swapper = startSwapping(data + "temp", data + "link");
    const pb::ScopeExit restore([&] {
        kill(swapper, SIGKILL);
        waitpid(swapper, nullptr, 0);
        test::outputOf(
            {"sh", "-ec",
             "cd " + data + "; if [ -L temp ]; then rm temp; mv link temp; else rm link; fi;" + "chown root:root ."});
    });
    ASSERT_GT(swapper, 0);
    for (int run = 0; run < 20 && test::readFile("/tmp/roots/vxadmin/file") == "root's"; ++run) {
        pbRuntimeShutdown();
        test::startRuntime(test::defaultRuntimeFlags(), "vxa_admin");
    }
    EXPECT_EQ(test::readFile("/tmp/roots/vxadmin/file"), "root's");
}

TEST_F(PackageInstall, AJobHasItsFileToItself) {
    const test::StandIn yum("yum", R"(pause; cat "$3")");
    Install first = upload({});
    ASSERT_TRUE(yum.waitForPause());
    EXPECT_EQ(resultOf(upload({}, "malicious!")), VXA_ADMIN_JOB_RESULT_FAILED);
    yum.resume();
    EXPECT_EQ(resultOf(first), 0);
    EXPECT_EQ(linesOf(first), content + "\n");

    const Install next = upload({});
    first = nullptr;
    ASSERT_TRUE(yum.waitForPause());
    yum.resume();
    EXPECT_EQ(resultOf(next), 0);
}

TEST_F(PackageInstall, AnUnfinishedUploadStopsOnAbortOrRelease) {
    const Install aborted = announce({});
    vxaAdminFunctionPackageInstallAbort(aborted);
    EXPECT_TRUE(test::waitUntil(
        [&] { return vxaAdminFunctionPackageInstallEndResult(aborted) == VXA_ADMIN_JOB_RESULT_ABORTED; }));
    EXPECT_FALSE(vxaAdminFunctionPackageInstallEnd(aborted));
    EXPECT_FALSE(write(aborted, content));

    for (const char* initiator : {"someone", "vornixmon"}) {
        EXPECT_TRUE(write(announce({.name = initiator, .initiator = initiator, .product = "vornixmon"}), "01234"));
        EXPECT_TRUE(waitForContent(uploadPath(initiator), missing)) << initiator;
    }
}

TEST_F(PackageInstall, ARunningCommandKeepsItsPackageOnAbortOrRelease) {
    const test::StandIn yum("yum", R"(pause; cp "$3" /tmp/installed)");
    const Install aborted = upload({});
    ASSERT_TRUE(yum.waitForPause());
    vxaAdminFunctionPackageInstallAbort(aborted);
    yum.resume();
    EXPECT_EQ(resultOf(aborted), 0);

    std::remove("/tmp/installed");
    Install released = upload({});
    ASSERT_TRUE(yum.waitForPause());
    released = nullptr;
    yum.resume();
    EXPECT_TRUE(waitForContent(uploadPath("tiny.rpm"), missing));
    EXPECT_EQ(test::readFile("/tmp/installed"), content);
}

TEST_F(PackageInstall, AProductThatUpdatesItselfIsStoppedAndNotMissed) {
    const test::StandIn yum("yum", "echo yum >>/tmp/calls");
    const test::StandIn systemctl("systemctl", R"sh(case $1 in
        list-unit-files) echo vornixmon.service enabled ;;
        status) echo "Active: active (running)" ;;
        stop | enable | disable) echo $* >>/tmp/calls ;;
    esac)sh");
    upload({.initiator = "vornixmon", .product = "vornixmon"});
    EXPECT_TRUE(waitForContent(uploadPath("tiny.rpm"), missing));
    EXPECT_EQ(test::readFile("/tmp/calls"), "stop vornixmon\nenable vornixmon\nyum\n");
}

TEST_F(PackageInstall, AResourceIsInstalledFromACopyAndDeletedOnlyOnceTheCommandHasRun) {
    const test::StandIn yum("yum", R"(echo "$3"; cat "$3"; exit 3)");
    const std::string file = directory(PB_RUNTIME_PATH_PRODUCT_RES) + "packages/tiny.rpm";
    const auto start = [&](const char* name = "packages/tiny.rpm") { return installResource(name); };
    EXPECT_EQ(resultOf(start()), VXA_ADMIN_JOB_RESULT_FAILED);

    const std::string unquotable = directory(PB_RUNTIME_PATH_PRODUCT_RES) + "packages/$tiny.rpm";
    test::writeFile(unquotable, content);
    EXPECT_EQ(resultOf(start("packages/$tiny.rpm")), VXA_ADMIN_JOB_RESULT_CANNOT_START);
    EXPECT_EQ(test::readFile(unquotable), content);

    test::writeFile(file, content);
    const Ref valid = signature;
    signature = pb::string("AAAA");
    EXPECT_EQ(resultOf(start()), VXA_ADMIN_JOB_RESULT_BAD_SIGNATURE);
    EXPECT_EQ(test::readFile(file), content);
    signature = valid;

    // The abort may come before the command or after it has started, which it then lets finish.
    const Install aborted = start();
    vxaAdminFunctionPackageInstallAbort(aborted);
    const auto resultOfAborted = [&] { return vxaAdminFunctionPackageInstallEndResult(aborted); };
    EXPECT_TRUE(
        test::waitUntil([&] { return resultOfAborted() == VXA_ADMIN_JOB_RESULT_ABORTED || resultOfAborted() == 3; }));
    EXPECT_EQ(test::readFile(file) == content, resultOfAborted() == VXA_ADMIN_JOB_RESULT_ABORTED);

    test::writeFile(file, content);
    const Install install = start();
    EXPECT_FALSE(write(install, "!"));
    EXPECT_EQ(resultOf(install), 3);
    EXPECT_EQ(linesOf(install), "/proc/self/fd/3/tiny.rpm\n" + content + "\n");
    EXPECT_EQ(test::readFile(file), missing);
    EXPECT_EQ(test::readFile(uploadPath("tiny.rpm")), missing);
}

/// A shipped package with holes, as a file system may keep one, is installed as it reads, and its copy keeps the holes.
TEST_F(PackageInstall, AResourceWithHolesIsCopiedWholeAndKeepsThem) {
    const test::StandIn yum("yum", R"(cmp "$3" /tmp/signed && echo same; stat -Lc %b "$3")");
    constexpr off_t size = 8 << 20;
    const std::string file = directory(PB_RUNTIME_PATH_PRODUCT_RES) + "packages/sparse.rpm";
    test::writeFile(file, "head");
    {
        const pb::Descriptor sparse(open(file.c_str(), O_WRONLY | O_CLOEXEC));
        ASSERT_EQ(pwrite(sparse.get(), "tail", 4, size / 2), 4);
        ASSERT_EQ(ftruncate(sparse.get(), size), 0);
    }
    std::string whole(size, '\0');
    whole.replace(0, 4, "head");
    whole.replace(size / 2, 4, "tail");
    signature = pb::string(sign(whole));

    const Install install = installResource("packages/sparse.rpm");
    EXPECT_EQ(resultOf(install), 0);
    const std::string lines = linesOf(install);
    ASSERT_TRUE(lines.starts_with("same\n")) << lines;
    EXPECT_LT(std::stoll(lines.substr(5)), size / 512 / 8) << "blocks of the copy";
}

/// A new directory of resources that every local user may write to, as the sticky /tmp, and in it one of nobody's own.
std::string sharedResources() {
    const std::string shared = directory(PB_RUNTIME_PATH_PRODUCT_RES) + "shared/";
    test::outputOf({"sh", "-ec",
                    "rm -rf " + shared + "; mkdir -p -m 1777 " + shared + "; mkdir " + shared +
                        "theirs; chown nobody: " + shared + "theirs"});
    return shared;
}

/// Once the installation command has started, a local user changes what the resource's name leads to. Nor does the
/// resource's deletion follow that.
TEST_F(PackageInstall, AResourceIsInstalledAsCheckedWhateverOthersChangeWhereItIs) {
    const test::StandIn yum("yum", R"(pause; cat "$3")");
    const std::string shared = sharedResources();
    test::writeFile("/tmp/elsewhere/tiny.rpm", "root's");
    const struct {
        const char* name;
        bool theirs;  ///< Written by that user, rather than by root.
        const char* change;
    } cases[] = {
        {"shared/tiny.rpm", true, "printf unsigned >tiny.rpm"},
        {"shared/theirs/tiny.rpm", false, "printf unsigned >theirs/other; mv -f theirs/other theirs/tiny.rpm"},
        {"shared/theirs/tiny.rpm", true, "printf unsigned >theirs/other; ln -sfn other theirs/tiny.rpm"},
        {"shared/theirs/tiny.rpm", false, "mv theirs gone; ln -s /tmp/elsewhere theirs"},
    };
    for (const auto& [name, theirs, change] : cases) {
        const std::string file = directory(PB_RUNTIME_PATH_PRODUCT_RES) + name;
        std::remove(file.c_str());
        if (theirs) {
            runAsNobody("printf %s " + content + " >" + file);
        } else {
            test::writeFile(file, content);
        }
        const Install install = installResource(name);
        ASSERT_TRUE(yum.waitForPause()) << change;
        runAsNobody("cd " + shared + "; " + change);
        yum.resume();
        EXPECT_EQ(resultOf(install), 0) << change;
        EXPECT_EQ(linesOf(install), content + "\n") << change;
        EXPECT_EQ(test::readFile("/tmp/elsewhere/tiny.rpm"), "root's") << change;
    }
}

/// A local user keeps exchanging a resource of theirs with a FIFO, which would block whoever opened it to read.
TEST_F(PackageInstall, AResourceThatBecomesAFifoBlocksNothing) {
    const test::StandIn yum("yum", R"(cat "$3")");
    const std::string theirs = sharedResources() + "theirs/";
    // Another name for the file brings it back after an installation has deleted the resource.
    runAsNobody("cd " + theirs + "; printf %s " + content + " >spare; ln spare tiny.rpm; mkfifo fifo");
    const pid_t swapper = startSwapping(theirs + "tiny.rpm", theirs + "fifo");
    const pb::ScopeExit stop([&] {
        kill(swapper, SIGKILL);
        waitpid(swapper, nullptr, 0);
    });
    ASSERT_GT(swapper, 0);
    int installed = 0;
    for (int run = 0; run < 40; ++run) {
        const Install install = installResource("shared/theirs/tiny.rpm");
        ASSERT_TRUE(test::waitFor(install, vxaAdminFunctionPackageInstallEndAddSignalable)) << run;
        const int64_t result = vxaAdminFunctionPackageInstallEndResult(install);
        ASSERT_TRUE(result == 0 || result == VXA_ADMIN_JOB_RESULT_FAILED) << result;
        if (result == 0) {
            ++installed;
            EXPECT_EQ(linesOf(install), content + "\n");
            link((theirs + "spare").c_str(), (theirs + "tiny.rpm").c_str());
        }
    }
    EXPECT_GT(installed, 0);
}

TEST_F(PackageInstall, TheOwnPackageIsInstalledAfterTheProcessHasEnded) {
    const test::StandIn yum("yum", R"(pause; cat "$3")");
    const Request own = {.name = "vornixad-5.rpm"};
    EXPECT_EXIT(resultOf(upload(own)), testing::ExitedWithCode(0), "");
    ASSERT_TRUE(yum.waitForPause());

    // Meanwhile the service is started again, and someone uploads under the same name.
    signature = nullptr;
    pbRuntimeShutdown();
    test::startRuntime(test::defaultRuntimeFlags(), "vxa_admin");
    EXPECT_EQ(resultOf(upload(own, "malicious!")), VXA_ADMIN_JOB_RESULT_FAILED);

    yum.resume();
    EXPECT_TRUE(waitForContent(uploadPath("vornixad-5.log"), content));
}

/// The owner of a resource may hold a lease on it, and whoever opens it then waits until the owner lets go or the
/// system breaks the lease, 45 s by default.
TEST_F(PackageInstall, AResourceUnderALeaseIsNotWaitedFor) {
    constexpr uid_t nobody = 65534;
    const std::string file = directory(PB_RUNTIME_PATH_PRODUCT_RES) + "leased.rpm";
    test::outputOf({"sh", "-ec", "printf theirs >" + file + "; chown nobody " + file});
    int ready[2], done[2];
    ASSERT_EQ(pipe2(ready, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(done, O_CLOEXEC), 0);
    pb::Descriptor isReady(ready[0]), readyWriter(ready[1]), doneReader(done[0]), isDone(done[1]);
    const pid_t holder = fork();
    if (holder == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        close(done[1]);
        // Not ended by the notice that someone wants the file, so the lease holds until it is broken.
        signal(SIGIO, SIG_IGN);
        const int leased = syscall(SYS_setresuid, nobody, nobody, nobody) == 0 ? ::open(file.c_str(), O_RDONLY) : -1;
        if (leased >= 0 && fcntl(leased, F_SETLEASE, F_WRLCK) == 0 && ::write(ready[1], "", 1) == 1) {
            char byte;
            (void)!::read(done[0], &byte, 1);
        }
        _exit(0);
    }
    readyWriter = pb::Descriptor();
    doneReader = pb::Descriptor();
    const pb::ScopeExit stop([&] {
        isDone = pb::Descriptor();
        waitpid(holder, nullptr, 0);
    });
    char byte;
    ASSERT_EQ(::read(isReady.get(), &byte, 1), 1);

    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(resultOf(installResource("leased.rpm")), VXA_ADMIN_JOB_RESULT_FAILED);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

/// Beside the resource, where others may write, a FIFO by the log's name would block the installation for ever.
TEST_F(PackageInstall, TheOwnPackageFromAResourceLogsBesideItsCopy) {
    const test::StandIn yum("yum", R"(cat "$3")");
    runAsNobody("cd " + sharedResources() + "; printf %s " + content + " >vornixad-5.rpm; mkfifo vornixad-5.log");
    EXPECT_EXIT(resultOf(installResource("shared/vornixad-5.rpm")), testing::ExitedWithCode(0), "");
    EXPECT_TRUE(waitForContent(uploadPath("vornixad-5.log"), content));
}

/// The log of the own package is where its upload is, whatever takes the working directory's name meanwhile.
TEST_F(PackageInstall, TheOwnPackageLogsBesideItsUploadWhateverIsRenamedAbove) {
    const test::StandIn yum("yum", R"(cat "$3")");
    const std::string data = directory(PB_RUNTIME_PATH_DATA);
    test::writeFile("/tmp/precious", "precious");
    ASSERT_EQ(chown(data.c_str(), nobody, nobody), 0);
    const auto restore = restoreTemporaryDirectory(data);
    EXPECT_EXIT(
        {
            const Install install = announce({.name = "vornixad-5.rpm"});
            write(install, content.substr(0, 4));
            runAsNobody("cd " + data +
                        "; mkdir -p -m 0777 swap/vxadmin; ln -s /tmp/precious swap/vxadmin/vornixad-5.log;" +
                        "mv temp checked; mv swap temp");
            write(install, content.substr(4));
            resultOf(install);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_TRUE(waitForContent(data + "checked/vxadmin/vornixad-5.log", content));
    EXPECT_EQ(test::readFile("/tmp/precious"), "precious");
}

}  // namespace
