// Files as sources and sinks of bytes, characters and lines.

#include <pb/pb_path_file.h>

#include <pb/pb_boxed.h>
#include <pb/pb_charset.h>
#include <pb/pb_nlf_line_sink.h>
#include <pb/pb_nlf_line_source.h>
#include <pb/cxx/object.hpp>

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "io/file_name.hpp"

namespace {

/// The stream in a box that closes it, or null.
Ref<Pb___BoxedPointer> openFile(PbPath* path, const char* mode) {
    const auto name = pb::systemFileName(path);
    // The "e" in the modes used here sets close-on-exec, so that programs started later do not
    // inherit the file.
    FILE* file = name ? fopen(name->c_str(), mode) : nullptr;
    if (!file) {
        return nullptr;
    }
    // The result of fclose is dropped, so a write error that shows up only then goes unseen unless
    // the sink was flushed before.
    return pb___BoxedPointerCreate(file, [](void* boxed) { fclose(static_cast<FILE*>(boxed)); });
}

FILE* fileOf(PbObj* closure) {
    return static_cast<FILE*>(pb___BoxedPointerValue(pb___BoxedPointerFrom(closure)));
}

// Adds to the count that the caller passes in and writes behind those bytes. The end of the file
// is a success with fewer bytes than asked for; only a stream error returns false.
bool readFile(PbObj* closure, uint8_t* bytes, int64_t maxByteCount, int64_t* byteCount) {
    // An unlimited read must not reach the kernel, which refuses a range that leaves the address space.
    constexpr int64_t largestRequest = 1 << 20;
    FILE* file = fileOf(closure);
    while (*byteCount < maxByteCount && !feof(file) && !ferror(file)) {
        // For 2,500,000 bytes the requests are 1,048,576, 1,048,576 and 402,848.
        const int64_t request = std::min(maxByteCount - *byteCount, largestRequest);
        *byteCount += static_cast<int64_t>(fread(bytes + *byteCount, 1, request, file));
    }
    return !ferror(file);
}

bool writeFile(PbObj* closure, const uint8_t* bytes, int64_t byteCount) {
    // Written as a single item, so the result is 1 only if all bytes were taken. An empty item
    // would yield 0 and count as a failure.
    return fwrite(bytes, byteCount, 1, fileOf(closure)) == 1;
}

// The order matters: fsync covers only what the kernel has, so the stream's buffer must be emptied
// first.
bool flushFile(PbObj* closure) {
    FILE* file = fileOf(closure);
    return fflush(file) == 0 && fsync(fileno(file)) == 0;
}

/// An encoder's flush stops at its byte sink. This one empties the stream's buffer too, so that a full disk is noticed,
/// but leaves the synchronisation to the byte sink's own flush and release.
struct EncodedFile : pb::Object<EncodedFile> {
    static constexpr char sortName[] = "PB___ENCODED_FILE";

    // The same stream that the encoder's byte sink writes to, kept here because flush cannot reach
    // it through the encoder.
    Ref<Pb___BoxedPointer> file;
    Ref<PbCharSink> encoder;

    static bool write(PbObj* closure, const PbChar* chars, int64_t charCount) {
        return pbCharSinkWriteChars(pb::as<EncodedFile>(closure)->encoder, chars, charCount);
    }

    static bool flush(PbObj* closure) {
        const EncodedFile* self = pb::as<EncodedFile>(closure);
        // The encoder goes first, as its flush may still put bytes into the stream's buffer.
        return pbCharSinkFlush(self->encoder) && fflush(fileOf(self->file.obj())) == 0;
    }
};

}  // namespace

PB_NEW(PbByteSource) pbPathFileOpenByteSource(PbPath* path) {
    const Ref file = openFile(path, "rbe");
    // The box travels as the closure, which is where readFile finds the stream again through
    // fileOf.
    return file ? pb___ByteSourceCreate(readFile, nullptr, file.obj()) : nullptr;
}

PB_NEW(PbCharSource) pbPathFileOpenCharSource(PbPath* path, int64_t charset, int64_t charsetFlags) {
    const Ref file = pbPathFileOpenByteSource(path);
    return file ? pbCharsetCreateCharSource(file, charset, charsetFlags) : nullptr;
}

// Stacks lines on characters on bytes. If the file cannot be opened, the null passes up through
// each layer.
PB_NEW(PbLineSource) pbPathFileOpenLineSource(PbPath* path, int64_t charset, int64_t charsetFlags, int64_t nlfFlags) {
    const Ref chars = pbPathFileOpenCharSource(path, charset, charsetFlags);
    return chars ? pbNlfLineSourceLineSource(Ref(pbNlfLineSourceCreate(chars, nlfFlags))) : nullptr;
}

PB_NEW(PbByteSink) pbPathFileOpenByteSink(PbPath* path) {
    const Ref file = openFile(path, "wbe");
    return file ? pb___ByteSinkCreate(writeFile, flushFile, file.obj()) : nullptr;
}

PB_NEW(PbCharSink) pbPathFileOpenCharSink(PbPath* path, int64_t charset, int64_t charsetFlags) {
    // Opens the file itself rather than through pbPathFileOpenByteSink, because EncodedFile needs
    // the box. Characters then pass from EncodedFile to the encoder, to the byte sink and into the
    // stream.
    const Ref file = openFile(path, "wbe");
    if (!file) {
        return nullptr;
    }
    const Ref bytes = pb___ByteSinkCreate(writeFile, flushFile, file.obj());
    const Ref encoded = pb::make<EncodedFile>(file, pbCharsetCreateCharSink(bytes, charset, charsetFlags));
    return pb___CharSinkCreate(EncodedFile::write, EncodedFile::flush, encoded.obj());
}

PB_NEW(PbLineSink) pbPathFileOpenLineSink(PbPath* path, int64_t charset, int64_t charsetFlags, int64_t nlfFlags) {
    const Ref chars = pbPathFileOpenCharSink(path, charset, charsetFlags);
    return chars ? pbNlfLineSinkLineSink(Ref(pbNlfLineSinkCreate(chars, nlfFlags))) : nullptr;
}
