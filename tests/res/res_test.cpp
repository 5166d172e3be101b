#include <res/res.h>

#include <pb/cxx/path.hpp>
#include <pb/cxx/scope.hpp>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>

#include "support/command.hpp"

namespace {

std::optional<std::string> resolve(const char* text) {
    const Ref name = resNameTryDecode(pb::string(text));
    const Ref path = name ? resNameTryResolve(name) : nullptr;
    return path ? pb::systemPath(path) : std::nullopt;
}

/// The content of the file, which the directory that comes with it holds by the name's last component.
std::optional<std::string> open(const char* text) {
    const Ref name = resNameTryDecode(pb::string(text));
    int directory = -1;
    const pb::Descriptor file(name ? resNameTryOpen(name, &directory) : -1);
    const pb::Descriptor holder(directory);
    if (!file) {
        EXPECT_EQ(directory, -1) << text;
        return std::nullopt;
    }
    struct stat opened, held;
    const std::string entry = std::strrchr(text, '/') ? std::strrchr(text, '/') + 1 : text;
    EXPECT_EQ(fstat(file.get(), &opened), 0);
    EXPECT_EQ(fstatat(holder.get(), entry.c_str(), &held, AT_SYMLINK_NOFOLLOW), 0) << text;
    EXPECT_EQ(opened.st_ino, held.st_ino) << text;
    char content[64];
    const ssize_t length = read(file.get(), content, sizeof content);
    return std::string(content, std::max<ssize_t>(length, 0));
}

TEST(Resource, NamesCannotLeaveTheDirectory) {
    test::outputOf({"sh", "-ec", R"(
        mkdir -p /opt/drevisk/vornixad/res/packages && cd /opt/drevisk/vornixad/res
        printf shipped >packages/a.rpm
        touch ../outside
        ln -s /etc/passwd file-link
        ln -s /etc directory-link
        mkfifo fifo)"});
    EXPECT_EQ(resolve("packages/a.rpm"), "/opt/drevisk/vornixad/res/packages/a.rpm");
    EXPECT_EQ(open("packages/a.rpm"), "shipped");
    for (const char* text : {"", "missing", "packages", "/etc/passwd", "../outside", "packages/../../outside",
                             "..\\outside", "file-link", "directory-link/passwd", "fifo"}) {
        EXPECT_EQ(resolve(text), std::nullopt) << text;
        EXPECT_EQ(open(text), std::nullopt) << text;
    }
}

/// The owner of a file may hold a lease on it, and whoever opens it then waits until the owner lets go or the system
/// breaks the lease, 45 s by default.
TEST(Resource, OpeningWaitsForNoLease) {
    constexpr uid_t nobody = 65534;
    const std::string file = "/opt/drevisk/vornixad/res/leased.rpm";
    test::outputOf(
        {"sh", "-ec", "mkdir -p /opt/drevisk/vornixad/res; printf theirs >" + file + "; chown nobody " + file});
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
        if (leased >= 0 && fcntl(leased, F_SETLEASE, F_WRLCK) == 0 && write(ready[1], "", 1) == 1) {
            char byte;
            (void)!read(done[0], &byte, 1);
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
    ASSERT_EQ(read(isReady.get(), &byte, 1), 1);

    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(open("leased.rpm"), std::nullopt);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

}  // namespace
