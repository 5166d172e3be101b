#include <vxa_admin/vxa_admin_execute.h>

#include <pb/pb_charset.h>
#include <pb/pb_charset_flags.h>
#include <pb/pb_nlf_flags.h>
#include <pb/pb_runtime_modules.h>
#include <pb/cxx/string.hpp>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <csignal>
#include <thread>
#include <tuple>
#include <vector>

#include "support/runtime.hpp"
#include "support/store.hpp"
#include "support/wait.hpp"
#include "vxa_admin/files.hpp"

namespace {

Ref<VxaAdminExecuteOptions> optionsFor(std::string_view command) {
    return vxaAdminExecuteOptionsCreate(pb::string(command));
}

Ref<VxaAdminExecute> start(VxaAdminExecuteOptions* options) {
    return vxaAdminExecuteTryCreate(options, nullptr);
}

/// Waits for the end, and gives the lines and the result as "one|two|0".
std::string outcomeOf(VxaAdminExecute* execute) {
    if (!test::waitFor(execute, vxaAdminExecuteEndAddSignalable)) {
        return "(still running)";
    }
    std::string outcome;
    while (const Ref line = vxaAdminExecuteOutput(execute)) {
        outcome += pb::utf8(line) + '|';
    }
    return outcome + std::to_string(vxaAdminExecuteEndResult(execute));
}

/// Keeps running as the process ends, and holds much memory, so that the thread which ends last takes long to let go.
[[noreturn]] void keepBusy() {
    constexpr size_t size = 256 << 20;
    void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // In small pages, as the sanitizers' shadow mostly is.
    madvise(memory, size, MADV_NOHUGEPAGE);
    madvise(memory, size, MADV_POPULATE_WRITE);
    for (volatile int turns = 0;;) {
        turns = turns + 1;
    }
}

bool waitForFile(const char* name, std::string_view content) {
    return test::waitUntil([&] { return test::readFile(name) == content; });
}

TEST(Execute, DeliversOutputAndResult) {
    const std::pair<const char*, const char*> cases[] = {
        {"exit 3", "3"},
        {"echo one; echo two >&2; echo; printf unfinished", "one|two||unfinished|0"},
        {"echo last words; kill -9 $$", "last words|-1"},
        {"no-such-program 2>/dev/null", "127"},
    };
    for (const auto& [command, outcome] : cases) {
        EXPECT_EQ(outcomeOf(start(optionsFor(command))), outcome) << command;
    }
}

TEST(Execute, ALineIsEndedWhereItWouldGrowPastAMebibyte) {
    constexpr int64_t longest = (1 << 20) / sizeof(PbChar);
    const auto xs = [](int64_t count) { return "head -c " + std::to_string(count) + " /dev/zero | tr '\\0' x; "; };
    const std::tuple<std::string, int64_t, std::vector<int64_t>> cases[] = {
        {xs(longest) + "printf '\\nend'", PB_NLF_FLAG_LF, {longest, 3}},
        {xs(longest + 1), PB_NLF_FLAG_LF, {longest, 1}},
        {xs(2 * longest + 5) + "echo", PB_NLF_FLAG_LF, {longest, longest, 5}},
        {xs(longest) + "printf '\\r\\ny'", PB_NLF_FLAG_CRLF, {longest, 1}},
    };
    for (const auto& [command, nlfFlags, lengths] : cases) {
        Ref options = optionsFor(command);
        vxaAdminExecuteOptionsSetNlfFlags(options.slot(), nlfFlags);
        const Ref execute = start(options);
        ASSERT_TRUE(test::waitFor(execute, vxaAdminExecuteEndAddSignalable));
        std::vector<int64_t> lineLengths;
        while (const Ref line = vxaAdminExecuteOutput(execute)) {
            lineLengths.push_back(pbStringLength(line));
        }
        EXPECT_EQ(lineLengths, lengths) << command;
    }
}

TEST(Execute, RefusesACommandThatTheShellWouldNotGetWhole) {
    EXPECT_FALSE(start(optionsFor("")));
    EXPECT_FALSE(start(optionsFor({"true\0; false", 12})));
}

TEST(Execute, AlertsWhileLinesAreQueued) {
    const Ref execute = start(optionsFor("echo one; echo two"));
    ASSERT_TRUE(test::waitFor(execute, vxaAdminExecuteEndAddSignalable));
    for (const char* line : {"one", "two"}) {
        EXPECT_TRUE(test::waitFor(execute, vxaAdminExecuteOutputAddAlertable, 0));
        EXPECT_EQ(test::text(vxaAdminExecuteOutput(execute)), line);
    }
    EXPECT_FALSE(test::waitFor(execute, vxaAdminExecuteOutputAddAlertable, 0));
}

TEST(Execute, EncodesInputAndDecodesOutputAsTheOptionsSay) {
    Ref options = optionsFor("tee /tmp/input");
    vxaAdminExecuteOptionsSetCharset(options.slot(), PB_CHARSET_UTF_8);
    vxaAdminExecuteOptionsSetNlfFlags(options.slot(), PB_NLF_FLAG_CRLF);
    const Ref execute = start(options);

    EXPECT_TRUE(vxaAdminExecuteInput(execute, pb::string("grüß"), true));
    EXPECT_FALSE(vxaAdminExecuteInput(execute, pb::string(""), false));
    vxaAdminExecuteAbort(execute);
    EXPECT_TRUE(vxaAdminExecuteInput(execute, pb::string("a\nb"), false));
    EXPECT_FALSE(vxaAdminExecuteEnd(execute));
    vxaAdminExecuteInputEnd(execute);
    EXPECT_FALSE(vxaAdminExecuteInput(execute, pb::string("late"), true));

    EXPECT_EQ(outcomeOf(execute), "grüß|a\nb|0");
    EXPECT_EQ(test::readFile("/tmp/input"), "grüß\r\na\nb");
}

TEST(Execute, InputForAChildThatHasGoneFailsWithoutASignal) {
    const auto previous = std::signal(SIGPIPE, SIG_DFL);
    const Ref execute = start(optionsFor("true"));
    EXPECT_EQ(outcomeOf(execute), "0");
    EXPECT_FALSE(vxaAdminExecuteInput(execute, pb::string("anyone?"), true));
    std::signal(SIGPIPE, previous);
}

TEST(Execute, ACommandOutlivesItsHandleAndSeesItsInputEnd) {
    start(optionsFor("cat; echo done >/tmp/orphan"));
    EXPECT_TRUE(waitForFile("/tmp/orphan", "done\n"));
}

// At a stop the command is let go, and writes on; the module, loaded again, follows its commands as before.
TEST(Execute, AStopLetsACommandGoAndTheModuleCanStartAgain) {
    unlink("/tmp/gate");
    ASSERT_EQ(mkfifo("/tmp/gate", 0600), 0);
    start(optionsFor("echo waits; read word </tmp/gate; echo more; echo $word >/tmp/after"));
    pbRuntimeUnloadAllModules();
    ASSERT_TRUE(pbRuntimeTryLoadModule(pb::string("vxa_admin")));

    // Held open until the command has read the line, which would otherwise go with it.
    const pb::Descriptor gate(open("/tmp/gate", O_RDWR));
    ASSERT_EQ(write(gate.get(), "done\n", 5), 5);
    EXPECT_TRUE(waitForFile("/tmp/after", "done\n"));
    EXPECT_EQ(outcomeOf(start(optionsFor("echo again; exit 4"))), "again|4");
}

TEST(Execute, UndecodableOutputDoesNotBlockTheCommand) {
    Ref options = optionsFor("printf '\\377\\n'; seq 100000; exit 7");
    vxaAdminExecuteOptionsSetCharsetFlags(options.slot(), PB_CHARSET_FLAG_ABORT_ON_INVALID_CHARACTER);
    EXPECT_EQ(outcomeOf(start(options)), "7");
}

TEST(Execute, ACommandInheritsNeitherDescriptorsNorSignalState) {
    const pb::Descriptor stray(fcntl(STDERR_FILENO, F_DUPFD, 77));
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    EXPECT_EQ(outcomeOf(start(optionsFor("[ -e /proc/self/fd/77 ]"))), "1");
    EXPECT_EQ(outcomeOf(start(optionsFor("kill -PIPE $$; echo survived"))), "-1");
    std::signal(SIGPIPE, previous);
}

TEST(Execute, ADaemonHasEndedAtOnceAndWritesToItsLog) {
    Ref options = optionsFor("cat && echo out && echo error >&2 && [ $(ps -o sid= $$) = $$ ] && echo ok >/tmp/daemon");
    vxaAdminExecuteOptionsSetDaemonize(options.slot(), true);
    const Ref execute = start(options);
    EXPECT_TRUE(vxaAdminExecuteEnd(execute));
    EXPECT_EQ(outcomeOf(execute), "-1");
    EXPECT_FALSE(vxaAdminExecuteInput(execute, pb::string("anyone?"), true));
    EXPECT_TRUE(waitForFile("/tmp/daemon", "ok\n"));

    test::writeFile("/tmp/daemon.log", "the previous run\n");
    vxaAdminExecuteOptionsSetDaemonizeLog(options.slot(), pb::string("/tmp/daemon.log"));
    start(options);
    EXPECT_TRUE(waitForFile("/tmp/daemon.log", "out\nerror\n"));
}

TEST(Execute, ADaemonsLogIsPrivateAndNoLinkAtItsNameIsFollowed) {
    Ref options = optionsFor("echo out; echo ran >/tmp/ran");
    vxaAdminExecuteOptionsSetDaemonize(options.slot(), true);
    vxaAdminExecuteOptionsSetDaemonizeLog(options.slot(), pb::string("/tmp/private.log"));
    const mode_t umaskBefore = umask(0);
    start(options);
    umask(umaskBefore);
    ASSERT_TRUE(waitForFile("/tmp/private.log", "out\n"));
    struct stat status = {};
    EXPECT_EQ(stat("/tmp/private.log", &status) == 0 ? status.st_mode & 07777 : 0, 0600U);

    test::writeFile("/tmp/target", "precious");
    vxaAdminExecuteOptionsSetDaemonizeLog(options.slot(), pb::string("/tmp/link.log"));
    const std::pair<const char*, const char*> targets[] = {{"/tmp/target", "precious"}, {"/tmp/nowhere", "(missing)"}};
    // A command that could not log would run unseen, so it does not start.
    for (const auto& [target, content] : targets) {
        unlink("/tmp/ran");
        unlink("/tmp/link.log");
        ASSERT_EQ(symlink(target, "/tmp/link.log"), 0);
        EXPECT_FALSE(start(options)) << target;
        EXPECT_EQ(test::readFile(target), content) << target;
    }
    EXPECT_EQ(test::readFile("/tmp/ran"), "(missing)");
}

// The appliance's shell is bash, which passes an ignored SIGCHLD on.
TEST(Execute, ADaemonIgnoresNoSignal) {
    ASSERT_EQ(mount("/bin/bash", "/bin/sh", nullptr, MS_BIND, nullptr), 0);
    Ref options = optionsFor("env --list-signal-handling echo none");
    vxaAdminExecuteOptionsSetDaemonize(options.slot(), true);
    vxaAdminExecuteOptionsSetDaemonizeLog(options.slot(), pb::string("/tmp/signals.log"));
    start(options);
    EXPECT_TRUE(waitForFile("/tmp/signals.log", "none\n")) << test::readFile("/tmp/signals.log");
    umount2("/bin/sh", MNT_DETACH);
}

// The replacement counts the files that its parent's threads still hold.
TEST(Execute, AReplacementLeavesTheControlGroupAndRunsAfterItsParent) {
    const auto parent = [] {
        test::writeFile("/sys/fs/cgroup/pids/tasks", "");
        test::writeFile("/tmp/parent", std::to_string(getpid()));
        {  // the module unloads only once its objects are gone
            Ref options = optionsFor("echo $$ >/tmp/pid; ls /proc/$(cat /tmp/parent)/task/*/fd/* 2>/dev/null | wc -l");
            vxaAdminExecuteOptionsSetDaemonize(options.slot(), true);
            vxaAdminExecuteOptionsSetDaemonizeLog(options.slot(), pb::string("/tmp/replacement.log"));
            vxaAdminExecuteOptionsSetReplaceParent(options.slot(), true);
            start(options);
        }
        // A thread that is still busy as the process ends is the last to let its files go.
        std::thread(keepBusy).detach();
        test::waitUntil([] { return test::readFile("/tmp/pid") != "(missing)"; }, 300);
        test::exitAfterShutdown(0);
    };
    EXPECT_EXIT(parent(), testing::ExitedWithCode(0), "");
    ASSERT_TRUE(test::waitUntil([] { return test::readFile("/tmp/replacement.log").ends_with('\n'); }));
    EXPECT_EQ(test::readFile("/tmp/replacement.log"), "0\n") << "the files that the parent still held";
    EXPECT_EQ(test::readFile("/sys/fs/cgroup/pids/tasks") + '\n', test::readFile("/tmp/pid"));
    EXPECT_EQ(test::readFile("/sys/fs/cgroup/cgroup.procs"), "(missing)");
}

TEST(ExecuteOptions, RestoreWhatIsValid) {
    const auto restored = [](const char* stored, bool withDefaults) {
        const Ref options = vxaAdminExecuteOptionsTryRestore(test::store(stored));
        return test::storePaths(options ? Ref(vxaAdminExecuteOptionsStore(options, withDefaults)) : nullptr);
    };
    EXPECT_EQ(restored("daemonize true", false), "(null)");
    EXPECT_EQ(restored("command ls \n charset klingon \n daemonize perhaps", false), "command=ls");
    EXPECT_EQ(restored("command ls", true),
              "charset=PB_CHARSET_ASCII charsetFlags= command=ls nlfFlags=PB_NLF_FLAG_LF");

    const char* all =
        "command ls \n daemonizeLog log \n charset PB_CHARSET_UTF_8 \n nlfFlags PB_NLF_FLAG_CR \n"
        "charsetFlags PB_CHARSET_FLAG_IGNORE_BYTE_ORDER_MARK \n daemonize true \n replaceParent true";
    EXPECT_EQ(restored(all, false), test::storePaths(test::store(all)));
}

}  // namespace
