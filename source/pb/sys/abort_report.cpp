/*
 * Writes the parts of an abort report to a file descriptor. The pieces of each line go straight to
 * write, without stdio or a string object, since the code may be running in a signal handler on a
 * damaged heap. AbortReport::prepare belongs at start-up; later, writeCause gives the product,
 * application, check and signal sections, and writeStack the call stack. The two are separate so
 * that the caller can have the cause written before the stack is walked.
 */
#include "sys/abort_report.hpp"

#include <pb/pb_runtime_target.h>
#include <pb/pb_runtime_version.h>

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string_view>

#include "sys/call_stack.hpp"

namespace pb {
namespace {

struct Description {
    int signal;
    int code;
    const char* text;
};

// Matches every signal or code. Signal numbers are positive, and negative codes such as SI_TKILL
// are small, so no real value is equal to it.
constexpr int any = INT32_MIN;

// The texts start with a blank because they are written right after the number.
constexpr Description signalDescriptions[] = {
    {SIGILL, any, " (SIGILL, illegal instruction)"},        {SIGABRT, any, " (SIGABRT, abort signal)"},
    {SIGBUS, any, " (SIGBUS, bad memory access)"},          {SIGFPE, any, " (SIGFPE, floating-point exception)"},
    {SIGSEGV, any, " (SIGSEGV, invalid memory reference)"},
};

// Code numbers are reused from signal to signal, so these rows name the signal too. The SI_ codes
// mean the same for each signal and use any.
constexpr Description codeDescriptions[] = {
    {SIGILL, ILL_ILLOPC, " (ILL_ILLOPC, illegal opcode)"},
    {SIGILL, ILL_ILLOPN, " (ILL_ILLOPN, illegal operand)"},
    {SIGILL, ILL_ILLADR, " (ILL_ILLADR, illegal addressing mode)"},
    {SIGILL, ILL_ILLTRP, " (ILL_ILLTRP, illegal trap)"},
    {SIGILL, ILL_PRVOPC, " (ILL_PRVOPC, privileged opcode)"},
    {SIGILL, ILL_PRVREG, " (ILL_PRVREG, privileged register)"},
    {SIGILL, ILL_COPROC, " (ILL_COPROC, coprocessor error)"},
    {SIGILL, ILL_BADSTK, " (ILL_BADSTK, internal stack error)"},
    {SIGBUS, BUS_ADRALN, " (BUS_ADRALN, invalid address alignment)"},
    {SIGBUS, BUS_ADRERR, " (BUS_ADRERR, non-existent physical address)"},
    {SIGBUS, BUS_OBJERR, " (BUS_OBJERR, object specific hardware error)"},
    {SIGBUS, BUS_MCEERR_AR, " (BUS_MCEERR_AR, hardware memory error consumed on a machine check: action required)"},
    {SIGBUS, BUS_MCEERR_AO,
     " (BUS_MCEERR_AO, hardware memory error detected in process but not consumed: action optional)"},
    {SIGFPE, FPE_INTDIV, " (FPE_INTDIV, integer divide by zero)"},
    {SIGFPE, FPE_INTOVF, " (FPE_INTOVF, integer overflow)"},
    {SIGFPE, FPE_FLTDIV, " (FPE_FLTDIV, floating point divide by zero)"},
    {SIGFPE, FPE_FLTOVF, " (FPE_FLTOVF, floating point overflow)"},
    {SIGFPE, FPE_FLTUND, " (FPE_FLTUND, floating point underflow)"},
    {SIGFPE, FPE_FLTRES, " (FPE_FLTRES, floating point inexact result)"},
    {SIGFPE, FPE_FLTINV, " (FPE_FLTINV, floating point invalid operation)"},
    {SIGFPE, FPE_FLTSUB, " (FPE_FLTSUB, subscript out of range)"},
    {SIGSEGV, SEGV_MAPERR, " (SEGV_MAPERR, address not mapped to object)"},
    {SIGSEGV, SEGV_ACCERR, " (SEGV_ACCERR, invalid permissions for mapped object)"},
    {SIGSEGV, SEGV_BNDERR, " (SEGV_BNDERR, failed address bound checks)"},
    {SIGSEGV, SEGV_PKUERR, " (SEGV_PKUERR, failed protection key checks)"},
    {any, SI_KERNEL, " (SI_KERNEL, kernel from somewhere)"},
    {any, SI_USER, " (SI_USER, kill, sigsend, raise)"},
    {any, SI_QUEUE, " (SI_QUEUE, sigqueue)"},
    {any, SI_TIMER, " (SI_TIMER, timer expiration)"},
    {any, SI_MESGQ, " (SI_MESGQ, real time mesq state change)"},
    {any, SI_ASYNCIO, " (SI_ASYNCIO, AIO completion)"},
    {any, SI_SIGIO, " (SI_SIGIO, queued SIGIO)"},
    {any, SI_TKILL, " (SI_TKILL, tkill system call)"},
    {any, SI_DETHREAD, " (SI_DETHREAD, execve() killing subsidiary threads)"},
};

// Gives the text of the first row that fits, or null, which is then written as nothing. SIGSEGV
// with code 1 passes over ILL_ILLOPC, BUS_ADRALN and FPE_INTDIV, which are also 1, and ends at
// SEGV_MAPERR.
const char* describe(const siginfo_t& info, std::span<const Description> table) {
    for (const auto& [signal, code, text] : table) {
        if ((signal == any || signal == info.si_signo) && (code == any || code == info.si_code)) {
            return text;
        }
    }
    return nullptr;
}

/// Null is written as nothing.
void writePart(int descriptor, const char* text) {
    for (std::string_view rest = text ? text : ""; !rest.empty();) {
        const ssize_t written = TEMP_FAILURE_RETRY(::write(descriptor, rest.data(), rest.size()));
        // An error ends this piece, as there is nowhere left to report it, and a result of 0 could
        // otherwise loop for ever.
        if (written <= 0) {
            return;
        }
        // A write may take fewer bytes than asked: if 4 of 10 go out, the next round sends the
        // other 6.
        rest.remove_prefix(written);
    }
}

void writePart(int descriptor, std::integral auto number, int base = 10) {
    // The longest decimal number, the smallest int64_t, takes 20 characters. std::to_chars adds no
    // terminator, so the array starts as zeros and its last byte is kept out of the range.
    char digits[24] = {};
    std::to_chars(digits, std::end(digits) - 1, number, base);
    writePart(descriptor, digits);
}

/// As printf's %p.
void writePart(int descriptor, void* address) {
    writePart(descriptor, address ? "0x" : "(nil)");
    if (address) {
        // The digits come without a prefix, so address 255 is written as 0x and then ff.
        writePart(descriptor, reinterpret_cast<uintptr_t>(address), 16);
    }
}

}  // namespace

// Writes the parts from left to right, each through the overload for its type. A line thus takes
// several calls, and output of other threads may come between.
void AbortReport::write(const auto&... parts) const {
    (writePart(descriptor_, parts), ...);
}

// Has to run before the signal handlers are installed, since loading can allocate memory, which a
// handler must not do.
void AbortReport::prepare() {
    // The first walk of a stack loads the unwinder.
    CallStack();
}

void AbortReport::writeCause(const AbortCause& cause) const {
    write(
        "  **********************************************************************\n"
        "  * ABNORMAL PROGRAM TERMINATION                                       *\n"
        "  **********************************************************************\n");
    writeProduct();
    writeApplication();
    // Writes nothing when the cause is a signal, since the handler fills in only that field.
    writeCheck(cause);
    if (cause.signal) {
        writeSignal(*cause.signal);
    }
}

void AbortReport::writeStack() const {
    const CallStack stack;
    if (!stack.frames().empty()) {
        write("\n  STACK\n");
    }
    for (void* frame : stack.frames()) {
        write("    ");
        // Unlike backtrace_symbols, this needs no malloc, and it ends the line itself. Passing one
        // frame at a time leaves room for the indent.
        backtrace_symbols_fd(&frame, 1, descriptor_);
    }
}

void AbortReport::writeFileTaken(const char* path) const {
    write("\n  REPORT FILE\n");
    write("    Path      : ", path, "\n");
    write("    Written   : no, since something was there already\n");
}

void AbortReport::writeGap() const {
    write("\n\n\n");
}

void AbortReport::writeProduct() const {
    write("\n  PRODUCT\n");
    write("    Name      : ", pb___RuntimeVersionProductNameCstr(), "\n");
    write("    Friendly  : ", pb___RuntimeVersionProductFriendlyNameCstr(), "\n");
    write("    Version   : ", pbRuntimeVersionProductVersionMajor(), ".", pbRuntimeVersionProductVersionMinor(), ".",
          pbRuntimeVersionProductVersionRelease(), "\n");
    write("    OS        : ", pb___RuntimeOsFriendlyNameCstr(pbRuntimeOs()), "\n");
    write("    Hardware  : ", pb___RuntimeHardwareFriendlyNameCstr(pbRuntimeHardware()), "\n");
    write("    Variant   : ", pb___RuntimeVariantFriendlyNameCstr(pbRuntimeVariant()), "\n");
    write("    Build Time: ", pb___RuntimeVersionProductBuildTimeCstr(), "\n");
}

void AbortReport::writeApplication() const {
    const char* identifier = pb___RuntimeVersionApplicationIdentifierCstr();
    const char* friendlyName = pb___RuntimeVersionApplicationFriendlyNameCstr();
    const char* version = pb___RuntimeVersionApplicationVersionCstr();
    // One known text is enough for the section; a missing one leaves its line blank after the
    // label.
    if (identifier || friendlyName || version) {
        write("\n  APPLICATION\n");
        write("    Identifier: ", identifier, "\n");
        write("    Friendly  : ", friendlyName, "\n");
        write("    Version   : ", version, "\n");
    }
}

void AbortReport::writeCheck(const AbortCause& cause) const {
    if (cause.message || cause.file || cause.expression) {
        write("\n  ABORT\n");
    }
    if (cause.message) {
        write("    Message   : ", cause.message, "\n");
    }
    if (cause.file) {
        write("    File      : ", cause.file, "\n");
        write("    Line      : ", cause.line, "\n");
    }
    if (cause.expression) {
        write("    Expression: ", cause.expression, "\n");
    }
}

void AbortReport::writeSignal(const siginfo_t& info) const {
    write("\n  SIGNAL\n");
    write("    Signal    : ", info.si_signo, describe(info, signalDescriptions), "\n");
    write("    Code      : ", info.si_code, describe(info, codeDescriptions), "\n");
    // On Linux, positive codes come from the kernel. SI_USER is 0 and SI_QUEUE is -1, so kill and
    // sigqueue count as user.
    write("    Sender    : ", info.si_code > 0 ? "kernel" : "user", "\n");
    // An abort signal has no fault address, and siginfo_t keeps the sender's process data in the
    // same storage.
    if (info.si_signo != SIGABRT) {
        write("    Address   : ", info.si_addr, "\n");
    }
}

}  // namespace pb
