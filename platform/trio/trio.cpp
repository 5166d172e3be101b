#include <trio/trio.h>

#include <pb/pb_path_trust.h>
#include <pb/cxx/module.hpp>
#include <pb/cxx/path.hpp>
#include <pb/cxx/scope.hpp>
#include <tr/cxx/stream.hpp>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <ctime>

PB_DEFINE_MODULE("Trace Output", "0.0", "pb tr", "");

namespace {

/// An existing file loses its permissions for others too. No link that another user could have planted is followed, at
/// the name or on the way to it, since the planter would choose which file root appends to.
pb::Descriptor openPrivately(PbPath* path) {
    const int flags = O_WRONLY | O_CREAT | O_APPEND;
    pb::Descriptor file(pb___PathOpenForWriting(path, flags, 0600, nullptr));
    return file && fchmod(file.get(), 0600) == 0 ? std::move(file) : pb::Descriptor();
}

Ref<PbString> currentTime() {
    timespec now;
    tm fields;
    char seconds[32];
    clock_gettime(CLOCK_REALTIME, &now);
    std::strftime(seconds, sizeof seconds, "%FT%T", gmtime_r(&now.tv_sec, &fields));
    return pb::format("%lc.%03iZ", seconds, now.tv_nsec / 1'000'000);
}

/// Peers choose some of what is traced, and must not be able to forge a line or to drive a terminal.
Ref<PbString> withoutControls(PbString* text) {
    std::u32string chars(pb::chars(text));
    std::ranges::replace_if(
        chars, [](PbChar ch) { return ch < 0x20 || (ch >= 0x7F && ch < 0xA0); }, U' ');
    return pb::string(chars);
}

struct Output : pb::Object<Output> {
    static constexpr char sortName[] = "TRIO___OUTPUT";

    pb::Descriptor file;
    std::atomic<bool> failed = !file;

    void write(std::string_view bytes) {
        while (!failed && !bytes.empty()) {
            const ssize_t written = TEMP_FAILURE_RETRY(::write(file.get(), bytes.data(), bytes.size()));
            failed = written <= 0;
            bytes.remove_prefix(failed ? 0 : written);
        }
    }
};

void recordLine(PbObj* output, PbString* streamLabel, bool notable, PbString* text) {
    const Ref line =
        pb::format("%s %s%lc %s\n", currentTime(), streamLabel, notable ? " !" : "", withoutControls(text));
    pb::as<Output>(output)->write(pb::utf8(line));
}

}  // namespace

struct TrioFileOptions : pb::Object<TrioFileOptions> {
    Ref<PbPath> filename;
};
PB_DEFINE_CLASS(TrioFileOptions, trioFileOptions, TRIO_FILE_OPTIONS);

struct TrioFile : pb::Object<TrioFile> {
    Ref<Output> output;
    Ref<TrRecorder> recorder;
};
PB_DEFINE_CLASS(TrioFile, trioFile, TRIO_FILE);

PB_NEW(TrioFileOptions) trioFileOptionsCreate() {
    return pb::make<TrioFileOptions>();
}

void trioFileOptionsSetFilename(TrioFileOptions** options, PbPath* filename) {
    PB_ASSERT(filename);
    pb::unshare(options).filename = filename;
}

PB_NEW(TrioFile) trioFileCreate(TrioFileOptions* options, TrAnchor* anchor) {
    PB_ASSERT(options);
    pb::Descriptor descriptor =
        options->filename ? openPrivately(options->filename) : pb::Descriptor(fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0));
    const Ref output = pb::make<Output>(std::move(descriptor));
    Ref file = pb::make<TrioFile>(output, trRecorderCreate(recordLine, output.obj()));
    tr::Stream("TRIO_FILE", anchor).text("[trioFileCreate()]");
    return file;
}
