#include "execute/child.hpp"

#include <pb/pb_path_trust.h>
#include <pb/cxx/string.hpp>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <vector>

namespace vxa_admin {
namespace {

constexpr int cannotRunStatus = 255;

/// All that the child needs, made ready before the fork.
struct Plan {
    const char* command;
    bool daemonize;
    bool replaceParent;
    pid_t parent;
    std::span<int> descriptors;  ///< Each is to get the number of its place. -1 is none.
    int parentEnded;             ///< The place of the parent's process descriptor, or -1 if it has none.
};

// From here to `discardOutput` the code runs in a child, between fork and exec or exit. Other threads may have held any
// lock at the fork, so it makes only async-signal-safe calls, and allocates nothing.

/// The host's signal handling and a worker's real-time priority are nothing for a command to inherit.
void resetProcessState() {
    for (int number = 1; number < NSIG; ++number) {
        signal(number, SIG_DFL);
    }
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);

    const sched_param ordinary{};
    sched_setscheduler(0, SCHED_OTHER, &ordinary);
}

/// Moves to the root group, because systemd kills whatever is left in a service's group when the service ends.
void leaveControlGroup() {
    for (const char* members : {"/sys/fs/cgroup/cgroup.procs", "/sys/fs/cgroup/pids/tasks"}) {
        if (const pb::Descriptor file{open(members, O_WRONLY | O_CLOEXEC)}) {
            char pid[16];
            const char* end = std::to_chars(pid, std::end(pid), getpid()).ptr;
            [[maybe_unused]] const ssize_t written = write(file.get(), pid, end - pid);
            return;
        }
    }
}

/// Every other descriptor is closed now and not by the exec, since a child that waits for its parent's end would keep
/// that parent's sockets and pipes open meanwhile.
bool wireDescriptors(std::span<int> sources) {
    const int count = static_cast<int>(sources.size());
    // A source may have the very number that another is to get, so all move out of the way first.
    for (int& source : sources) {
        if (source >= 0 && (source = fcntl(source, F_DUPFD_CLOEXEC, count)) < 0) {
            return false;
        }
    }
    for (int slot = 0; slot < count; ++slot) {
        if (sources[slot] >= 0 && dup2(sources[slot], slot) < 0) {
            return false;
        }
    }
    close_range(count, ~0U, 0);
    return true;
}

/// Being handed to another parent is not the parent's end: that happens as its last thread ends, while others may still
/// hold its files, a listening socket that the replacement is to open again, say. Its process descriptor is readable
/// only once every thread has gone.
void awaitParentsEnd(const Plan& plan) {
    if (plan.parentEnded < 0) {
        while (getppid() == plan.parent) {
            sleep(1);
        }
        return;
    }
    pollfd parent = {.fd = plan.parentEnded, .events = POLLIN, .revents = 0};
    while (poll(&parent, 1, -1) < 0 && errno == EINTR) {
    }
    close(plan.parentEnded);
}

[[noreturn]] void becomeCommand(const Plan& plan) {
    resetProcessState();
    if (plan.replaceParent) {
        leaveControlGroup();
    }
    if (plan.daemonize) {
        // Unlike the classic daemon it does not ignore SIGCHLD: rpm would inherit that, and fail every scriptlet.
        setsid();
        const int nothing = open("/dev/null", O_RDWR | O_CLOEXEC);
        plan.descriptors[STDIN_FILENO] = nothing;
        if (plan.descriptors[STDOUT_FILENO] < 0) {
            plan.descriptors[STDOUT_FILENO] = plan.descriptors[STDERR_FILENO] = nothing;
        }
    }
    if (wireDescriptors(plan.descriptors)) {
        if (plan.replaceParent) {
            awaitParentsEnd(plan);
        }
        execl("/bin/sh", "/bin/sh", "-c", plan.command, nullptr);
    }
    _exit(cannotRunStatus);
}

/// Reads the output in a grandchild, which holds no other descriptor open.
[[noreturn]] void discardOutput(int output) {
    resetProcessState();
    if (fork() == 0 && dup2(output, STDIN_FILENO) == STDIN_FILENO) {
        close_range(STDIN_FILENO + 1, ~0U, 0);
        fcntl(STDIN_FILENO, F_SETFL, 0);  // this reader watches for nothing else
        char block[4096];
        while (TEMP_FAILURE_RETRY(read(STDIN_FILENO, block, sizeof block)) > 0) {
        }
    }
    _exit(0);
}

/// Readable once the process has ended; none where the system gives no such descriptor.
pb::Descriptor openProcessDescriptor(pid_t pid) {
    // The C library's own declaration of pidfd_open lacks C linkage in some versions.
    return pb::Descriptor(static_cast<int>(syscall(SYS_pidfd_open, pid, 0)));
}

bool openPipe(pb::Descriptor& readingEnd, pb::Descriptor& writingEnd) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        return false;
    }
    readingEnd = pb::Descriptor(ends[0]);
    writingEnd = pb::Descriptor(ends[1]);
    return true;
}

}  // namespace

pb::Descriptor openDaemonLog(PbString* name, Ref<PbString>* reason) {
    const Ref path = pbPathTryDecode(name);
    const int flags = O_WRONLY | O_CREAT | O_TRUNC;
    Ref<PbString> refusal = path ? nullptr : pb::string("it is no valid path");
    pb::Descriptor log(path ? pb___PathOpenForWriting(path, flags, 0600, refusal.slot()) : -1);
    if (reason) {
        *reason = refusal;
    }
    return log;
}

std::optional<Child> startChild(VxaAdminExecuteOptions* options, std::span<const int> inherited) {
    const std::optional command = pb::systemText(Ref(vxaAdminExecuteOptionsCommand(options)));
    if (!command || command->empty()) {
        return std::nullopt;
    }
    const Ref logFile = vxaAdminExecuteOptionsDaemonizeLog(options);
    const bool daemonize = vxaAdminExecuteOptionsDaemonize(options);

    Child child;
    pb::Descriptor childsInput;
    pb::Descriptor childsOutput;
    if (daemonize && logFile && !(childsOutput = openDaemonLog(logFile, nullptr))) {
        return std::nullopt;
    }
    if (!daemonize && !(openPipe(childsInput, child.input) && openPipe(child.output, childsOutput) &&
                        fcntl(child.output.get(), F_SETFL, O_NONBLOCK) == 0)) {
        return std::nullopt;
    }
    std::vector descriptors{childsInput.get(), childsOutput.get(), childsOutput.get()};
    descriptors.insert(descriptors.end(), inherited.begin(), inherited.end());
    const bool replaceParent = vxaAdminExecuteOptionsReplaceParent(options);
    // Opened before the fork: the child could not tell its parent from a process that took the number later.
    const pb::Descriptor parentEnded = replaceParent ? openProcessDescriptor(getpid()) : pb::Descriptor();
    if (parentEnded) {
        descriptors.push_back(parentEnded.get());
    }
    const Plan plan = {
        .command = command->c_str(),
        .daemonize = daemonize,
        .replaceParent = replaceParent,
        .parent = getpid(),
        .descriptors = descriptors,
        .parentEnded = parentEnded ? static_cast<int>(descriptors.size()) - 1 : -1,
    };
    child.pid = fork();
    if (child.pid == 0) {
        becomeCommand(plan);
    }
    if (child.pid < 0) {
        return std::nullopt;
    }
    child.ended = openProcessDescriptor(child.pid);
    return child;
}

void abandonChild(Child& child) {
    if (child.output) {
        // The reader's parent ends at once, and is waited for here; the reader's own end is the system's concern.
        const pid_t readersParent = fork();
        if (readersParent == 0) {
            discardOutput(child.output.get());
        }
        if (readersParent > 0) {
            TEMP_FAILURE_RETRY(waitpid(readersParent, nullptr, 0));
        }
    }
    child.pid = -1;
    child.ended = {};
    child.output = {};
}

int reapChild(pid_t pid) {
    int status = 0;
    return TEMP_FAILURE_RETRY(waitpid(pid, &status, 0)) == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool writeToPipe(int pipe, std::span<const uint8_t> bytes) {
    // The signal's disposition is the host's, so it is blocked on this thread alone, and taken back if it was raised.
    sigset_t brokenPipe;
    sigset_t previous;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &brokenPipe, &previous);
    const pb::ScopeExit unblock([&] { pthread_sigmask(SIG_SETMASK, &previous, nullptr); });

    while (!bytes.empty()) {
        const ssize_t count = TEMP_FAILURE_RETRY(write(pipe, bytes.data(), bytes.size()));
        if (count < 0) {
            const timespec noWait{};
            TEMP_FAILURE_RETRY(sigtimedwait(&brokenPipe, nullptr, &noWait));
            return false;
        }
        bytes = bytes.subspan(count);
    }
    return true;
}

}  // namespace vxa_admin
