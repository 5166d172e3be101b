#include <pb/pb_abort.h>

#include <pb/pb_path.h>
#include <pb/pb_random.h>
#include <pb/pb_runtime.h>
#include <pb/pb_runtime_paths.h>
#include <pb/pb_runtime_target.h>
#include <pb/pb_runtime_version.h>
#include <pb/cxx/format.hpp>
#include <pb/cxx/scope.hpp>
#include <pb/cxx/string.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "io/path_trust.hpp"
#include "runtime/components.hpp"
#include "sys/abort_report.hpp"

namespace {

constexpr int fatalSignals[] = {SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSEGV};

/// The report's file, and its directory, opened at start-up through trusted links only: a link planted on the way would
/// have the report written into a directory of the planter's choosing.
constinit char* reportFileName = nullptr;
constinit const char* reportEntryName = nullptr;
constinit int reportDirectory = -1;

void chooseReportFile() {
    const Ref paths = pbRuntimePaths();
    const Ref directory = pbRuntimePathsPath(paths, PB_RUNTIME_PATH_DATA_ABORT);
    pb::Descriptor opened = directory ? pb::openDirectoryThroughTrustedLinks(directory) : pb::Descriptor();
    if (!opened) {
        return;
    }
    const Ref name = pb::format("%~s-%~s-%~s-%~s-%0!16i.txt", pbRuntimeVersionProductName(),
                                pbRuntimeVersionProductVersion(), pbRuntimeOsToIdentifier(pbRuntimeOs()),
                                pbRuntimeHardwareToIdentifier(pbRuntimeHardware()), pbRandomNonNegativeInt());
    Ref path = directory;
    pbPathAppendComponentFilename(path.slot(), name);
    const Ref text = pbPathUnixTryEncode(path);
    if (const std::optional file = text ? pb::systemText(text) : std::nullopt) {
        reportFileName = pbMemDupCstr(file->c_str(), -1);
        reportEntryName = reportFileName + file->rfind('/') + 1;
        reportDirectory = opened.leak();
    }
}

/// Passes over a stream that another thread holds, since that thread may never let go.
void tryFlush(FILE* stream) {
    if (ftrylockfile(stream) == 0) {
        std::fflush(stream);
        funlockfile(stream);
    }
}

/// This also runs in a signal handler after the heap was damaged, so it allocates nothing and waits for no lock.
[[noreturn]] void reportAndAbort(const pb::AbortCause& cause) {
    tryFlush(stdout);
    tryFlush(stderr);

    // Walking a damaged stack can fault, so the texts are out before that is tried.
    const pb::AbortReport console(STDERR_FILENO);
    console.writeGap();
    console.writeCause(cause);
    if (reportFileName) {
        // The name is random, so what is there already was put there, perhaps to have the report written elsewhere.
        const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
        if (const pb::Descriptor file{openat(reportDirectory, reportEntryName, flags, 0600)}) {
            const pb::AbortReport report(file.get());
            report.writeCause(cause);
            report.writeStack();
        } else if (errno == EEXIST) {
            console.writeFileTaken(reportFileName);
        }
    }
    console.writeStack();
    console.writeGap();

    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

void onFatalSignal(int, siginfo_t* info, void*) {
    reportAndAbort({.signal = info});
}

/// Null restores the default action.
void handleFatalSignals(void (*handler)(int, siginfo_t*, void*)) {
    struct sigaction sigact = {};
    sigemptyset(&sigact.sa_mask);
    if (handler) {
        sigact.sa_sigaction = handler;
        sigact.sa_flags = SA_SIGINFO;
    } else {
        sigact.sa_handler = SIG_DFL;
    }
    for (const int signum : fatalSignals) {
        const int result = sigaction(signum, &sigact, nullptr);
        PB_ASSERT_AS(result == 0, "0 == sigaction( signum, &sigact, NULL )");
    }
}

}  // namespace

void pb___AbortStartup() {
    chooseReportFile();
    pb::AbortReport::prepare();
    if (!(pbRuntimeFlags() & PB_RUNTIME_FLAG_NO_EXCEPTION_HANDLERS)) {
        handleFatalSignals(onFatalSignal);
    }
}

void pb___AbortShutdown() {
    handleFatalSignals(nullptr);
    pbMemFree(std::exchange(reportFileName, nullptr));
    reportEntryName = nullptr;
    if (reportDirectory >= 0) {
        close(std::exchange(reportDirectory, -1));
    }
}

void pb___Abort(const char* message, const char* file, int line, const char* expression) {
    reportAndAbort({message, file, line, expression});
}
