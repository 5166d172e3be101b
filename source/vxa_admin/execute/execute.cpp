#include <vxa_admin/vxa_admin_execute.h>

#include <pb/pb_byte_source.h>
#include <pb/pb_charset.h>
#include <pb/pb_nlf_flags.h>
#include <pb/pb_nlf_line_source.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/string.hpp>

#include <sys/eventfd.h>

#include <atomic>
#include <cerrno>

#include "execute/child.hpp"
#include "execute/command.hpp"
#include "execute/job.hpp"
#include "execute/line_cap.hpp"
#include "execute/release.hpp"

namespace vxa_admin {
namespace {

/// The reader thread holds it until the child is reaped or let go, so it can outlive the handle.
class ExecuteImp : public pb::Object<ExecuteImp>, public Job {
public:
    static constexpr char sortName[] = "VXA_ADMIN___EXECUTE_IMP";

    ExecuteImp(VxaAdminExecuteOptions* options, TrAnchor* anchor, Ref<OutputBound> bound, bool dropsWhenFull)
        : Job("VXA_ADMIN_EXECUTE", anchor, -1, std::move(bound)), options_(options), dropsWhenFull_(dropsWhenFull) {
        trace().configuration(vxaAdminExecuteOptionsStore(options, false));
    }

    bool start(std::span<const int> inherited);
    bool input(PbString* text, bool appendNewline);
    void endInput();
    bool wasLetGo() const { return letGo_; }
    bool outputWasTooLong() const { return outputWasTooLong_; }
    /// The reader reads on, and drops what it reads.
    void letOutputGo();

private:
    void collect();
    void awaitRoom(PbAlertable* roomMade);
    Ref<PbLineSource> linesOf(PbByteSource* bytes) const;
    static bool readPipe(PbObj* closure, uint8_t* bytes, int64_t byteCount, int64_t* bytesRead);
    static void wakeReader(PbObj* closure);

    const Ref<VxaAdminExecuteOptions> options_;
    const bool dropsWhenFull_;
    std::atomic<bool> outputWasTooLong_ = false;
    Child child_;
    pb::Lock inputLock_;  ///< Guards `child_.input`.
    std::atomic<bool> letGo_ = false;
    /// Readable once the owner has made room after the reader found none.
    const pb::Descriptor roomMade_{eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)};
};

bool ExecuteImp::start(std::span<const int> inherited) {
    std::optional child = startChild(options_, inherited);
    if (!child) {
        trace().failure("[vxaAdmin___ExecuteImpTryCreate(%s)] vxaAdmin___pOpen failed",
                        Ref(vxaAdminExecuteOptionsCommand(options_)));
        return false;
    }
    child_ = std::move(*child);

    if (vxaAdminExecuteOptionsDaemonize(options_)) {
        announceEnd();
    } else if (!pb::trySpawn<&ExecuteImp::collect>(this, pb::string("VXA_ADMIN_EXECUTE"))) {
        trace().failure("[vxaAdmin___ExecuteImpTryCreate()] pbThreadTrySpawnCstr failed");
        return false;
    }
    return true;
}

bool ExecuteImp::input(PbString* text, bool appendNewline) {
    Ref data = text;
    if (appendNewline) {
        pbStringAppend(data.slot(), Ref(pbNlfFlagsNlfString(vxaAdminExecuteOptionsNlfFlags(options_))));
    }
    const Ref bytes = pbCharsetTryConvertStringToBufferWithFlags(vxaAdminExecuteOptionsCharset(options_), data,
                                                                 vxaAdminExecuteOptionsCharsetFlags(options_));
    if (!bytes || pbBufferLength(bytes) == 0) {
        return false;
    }
    const pb::LockGuard guard(&inputLock_);
    return child_.input && writeToPipe(child_.input.get(), pb::bytes(bytes));
}

void ExecuteImp::endInput() {
    const pb::LockGuard guard(&inputLock_);
    child_.input = {};
}

void ExecuteImp::collect() {
    const Ref bytes = pb___ByteSourceCreate(readPipe, nullptr, pb::obj(this));
    const Ref lines = linesOf(bytes);
    // Made here, since it holds this object for as long as it lives.
    const Ref roomMade = pbAlertableCreateWithSignalFunc(wakeReader, pb::obj(this));
    while (Ref line = pbLineSourceRead(lines)) {
        queueOutput(std::move(line));
        if (dropsWhenFull_ && !hasRoom() && !outputWasTooLong_.exchange(true)) {
            trace().failure("[vxaAdmin___ExecuteImpThreadFunc()] output past the bound dropped");
            dropOutput();
        }
        awaitRoom(roomMade);
    }
    pbAlertDelAlertable(bound()->roomAlert(), roomMade);
    // After a decoding error the child may still be writing, and would block for ever on a full pipe.
    pbByteSourceSkip(bytes, -1);

    if (awaitUnlessReleased(child_.ended.get())) {
        setResult(reapChild(child_.pid));
    } else {
        abandonChild(child_);
        letGo_ = true;
    }
    announceEnd();
}

/// Meanwhile the pipe fills, and the command waits on its writes. A release ends the wait, as it ends the reading.
/// Without the descriptor it does not wait, and holds all.
void ExecuteImp::awaitRoom(PbAlertable* roomMade) {
    while (!hasRoom() && !commandsReleased() && roomMade_.get() >= 0) {
        pbAlertAddAlertable(bound()->roomAlert(), roomMade);  // wakes at once if room was made meanwhile
        awaitUnlessReleased(roomMade_.get());
        eventfd_t count = 0;
        eventfd_read(roomMade_.get(), &count);
    }
}

void ExecuteImp::letOutputGo() {
    dropOutput();
    wakeReader(pb::obj(this));
}

void ExecuteImp::wakeReader(PbObj* closure) {
    eventfd_write(pb::as<ExecuteImp>(closure)->roomMade_.get(), 1);
}

Ref<PbLineSource> ExecuteImp::linesOf(PbByteSource* bytes) const {
    const Ref chars = pbCharsetCreateCharSource(bytes, vxaAdminExecuteOptionsCharset(options_),
                                                vxaAdminExecuteOptionsCharsetFlags(options_));
    const int64_t nlfFlags = vxaAdminExecuteOptionsNlfFlags(options_);
    const Ref capped = capLines(chars, nlfFlags, maxLineLength);
    return pbNlfLineSourceLineSource(Ref(pbNlfLineSourceCreate(capped, nlfFlags)));
}

/// Reads on until the count is reached, because a short one ends the byte source; a release of commands ends it early.
bool ExecuteImp::readPipe(PbObj* closure, uint8_t* bytes, int64_t byteCount, int64_t* bytesRead) {
    const int pipe = pb::as<ExecuteImp>(closure)->child_.output.get();
    // Asked before every read, since a command that writes without a pause never lets the reader wait.
    while (*bytesRead < byteCount && !commandsReleased()) {
        const ssize_t count = TEMP_FAILURE_RETRY(read(pipe, bytes + *bytesRead, byteCount - *bytesRead));
        if (count < 0 && errno == EAGAIN && awaitUnlessReleased(pipe)) {
            continue;
        }
        if (count <= 0) {
            break;
        }
        *bytesRead += count;
    }
    return true;
}

}  // namespace
}  // namespace vxa_admin

struct VxaAdminExecute : pb::Object<VxaAdminExecute> {
    Ref<vxa_admin::ExecuteImp> imp;

    /// Nobody can write or read any more, and a command that reads its input to the end would wait for ever.
    ~VxaAdminExecute() {
        imp->endInput();
        imp->letOutputGo();
    }
};
PB_DEFINE_CLASS(VxaAdminExecute, vxaAdminExecute, VXA_ADMIN_EXECUTE);
void vxaAdminExecuteTraceCompleteAnchor(VxaAdminExecute* execute, TrAnchor* anchor) {
    PB_ASSERT(execute);
    execute->imp->trace().complete(anchor);
}

bool vxaAdminExecuteEnd(VxaAdminExecute* execute) {
    PB_ASSERT(execute);
    return pbSignalAsserted(execute->imp->endSignal());
}

int64_t vxaAdminExecuteEndResult(VxaAdminExecute* execute) {
    PB_ASSERT(execute);
    return execute->imp->result();
}

void vxaAdminExecuteEndAddSignalable(VxaAdminExecute* execute, PbSignalable* signalable) {
    PB_ASSERT(execute);
    pbSignalAddSignalable(execute->imp->endSignal(), signalable);
}

void vxaAdminExecuteEndDelSignalable(VxaAdminExecute* execute, PbSignalable* signalable) {
    PB_ASSERT(execute);
    pbSignalDelSignalable(execute->imp->endSignal(), signalable);
}

PB_NEW(PbString) vxaAdminExecuteOutput(VxaAdminExecute* execute) {
    PB_ASSERT(execute);
    return execute->imp->takeOutput();
}

void vxaAdminExecuteOutputAddAlertable(VxaAdminExecute* execute, PbAlertable* alb) {
    PB_ASSERT(execute);
    PB_ASSERT(alb);
    pbAlertAddAlertable(execute->imp->outputAlert(), alb);
}

void vxaAdminExecuteOutputDelAlertable(VxaAdminExecute* execute, PbAlertable* alb) {
    PB_ASSERT(execute);
    PB_ASSERT(alb);
    pbAlertDelAlertable(execute->imp->outputAlert(), alb);
}

namespace {

Ref<VxaAdminExecute> tryStart(VxaAdminExecuteOptions* options, TrAnchor* anchor, std::span<const int> inherited,
                              Ref<vxa_admin::OutputBound> bound, bool dropsWhenFull) {
    PB_ASSERT(options);
    const Ref imp = pb::make<vxa_admin::ExecuteImp>(options, anchor, std::move(bound), dropsWhenFull);
    return imp->start(inherited) ? pb::make<VxaAdminExecute>(imp) : nullptr;
}

}  // namespace

Ref<VxaAdminExecute> vxa_admin::tryExecute(VxaAdminExecuteOptions* options, TrAnchor* anchor,
                                           std::span<const int> inherited, OutputBound* bound) {
    PB_ASSERT(bound);
    return tryStart(options, anchor, inherited, bound, /*dropsWhenFull=*/false);
}

Ref<VxaAdminExecute> vxa_admin::tryExecuteForOutput(VxaAdminExecuteOptions* options, TrAnchor* anchor,
                                                    int64_t maxOutput) {
    return tryStart(options, anchor, {}, pb::make<OutputBound>(maxOutput), /*dropsWhenFull=*/true);
}

bool vxa_admin::wasLetGo(VxaAdminExecute* execute) {
    PB_ASSERT(execute);
    return execute->imp->wasLetGo();
}

bool vxa_admin::outputWasTooLong(VxaAdminExecute* execute) {
    PB_ASSERT(execute);
    return execute->imp->outputWasTooLong();
}

void vxa_admin::dropOutput(VxaAdminExecute* execute) {
    PB_ASSERT(execute);
    execute->imp->letOutputGo();
}

/// Its owner may wait for the end before it takes the first line.
PB_NEW(VxaAdminExecute) vxaAdminExecuteTryCreate(VxaAdminExecuteOptions* options, TrAnchor* anchor) {
    return tryStart(options, anchor, {}, pb::make<vxa_admin::OutputBound>(vxa_admin::unboundedOutput),
                    /*dropsWhenFull=*/false);
}

bool vxaAdminExecuteInput(VxaAdminExecute* execute, PbString* data, bool appendNewline) {
    PB_ASSERT(execute);
    PB_ASSERT(data);
    return execute->imp->input(data, appendNewline);
}

void vxaAdminExecuteInputEnd(VxaAdminExecute* execute) {
    PB_ASSERT(execute);
    execute->imp->endInput();
}

void vxaAdminExecuteAbort(VxaAdminExecute* execute) {
    PB_ASSERT(execute);
}
