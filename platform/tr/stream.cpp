/*
 * Implements trace streams, and the anchors that link one stream to another. The public functions
 * reduce messages, properties and links to a line of text, which TrStream::write hands to the
 * recorders with the stream's label and notable flag. Text is made only while something records.
 * Otherwise a call with a format still has to walk its arguments, to release those that were
 * handed over to it.
 */
#include <tr/tr.h>

#include <pb/pb_buffer.h>
#include <pb/cxx/format.hpp>
#include <pb/cxx/object.hpp>
#include <pb/cxx/string.hpp>

#include <atomic>

#include "recorder.hpp"
#include "store_text.hpp"
#include "unrecorded.hpp"

namespace {

/// A name kept inside its object, as streams and anchors are made for every request, recorded or not.
class Label {
public:
    Label(const char* text, int64_t length) {
        // A length of -1 stands for text that ends at its NUL. Text beyond 79 bytes is cut, and as
        // the array starts zeroed, a NUL always follows what was copied.
        PB_ASSERT(text);
        (length == -1 ? std::string_view(text) : std::string_view(text, length)).copy(text_, sizeof text_ - 1);
    }

    const char* text() const { return text_; }

private:
    char text_[80] = {};
};

constinit std::atomic<int64_t> streamsNumbered = 0;

}  // namespace

struct TrStream : pb::Object<TrStream> {
    Label name;
    std::atomic<bool> notable = false;
    std::atomic<int64_t> number = 0;  ///< Given with the first line. Unique ids would not do, as they are reused.

    PB_NEW(PbString) toString() {
        // Zero means that no number was given yet. If two threads get here at once, both draw a
        // number but only the first exchange succeeds, so the other number is skipped and both
        // threads load the same one.
        if (int64_t none = 0; number == none) {
            number.compare_exchange_strong(none, ++streamsNumbered);
        }
        return pb::format("%lc#%i", name.text(), number.load());
    }

    // Does not ask whether anything records; callers do that first, to save making the text.
    void write(PbString* text) { tr::record(Ref(toString()), notable, text); }
};
PB_DEFINE_CLASS(TrStream, trStream, TR_STREAM);

struct TrAnchor : pb::Object<TrAnchor> {
    // Keeps the parent alive until the anchor is released, as completing the anchor writes to it.
    Ref<TrStream> parent;
    int64_t kind;
    Label annotation;
};
PB_DEFINE_CLASS(TrAnchor, trAnchor, TR_ANCHOR);

namespace {

bool recorded(TrStream* stream) {
    // Checked first, so that a null stream is noticed even while nothing records.
    PB_ASSERT(stream);
    return tr::anyRecorder();
}

/// Null while nothing records.
Ref<PbString> formatIfRecorded(TrStream* stream, const char* format, int64_t formatLength, va_list arguments) {
    // Either branch consumes the arguments, and so releases what "~" hands over exactly once. The
    // caller may only call va_end on the list afterwards.
    if (recorded(stream)) {
        return pbStringCreateFromFormatCstrArgList(format, formatLength, arguments);
    }
    tr::releaseHandedOver(format, formatLength, arguments);
    return nullptr;
}

void writeMessage(TrStream* stream, PbObj* payload, PbString* text) {
    // Only the size of a buffer is recorded, not its content: "sent" with 5 bytes becomes "sent
    // (payload of 5 bytes)". Other payloads leave the text as it is.
    if (pb::is<PbBuffer>(payload)) {
        stream->write(pb::format("%s (payload of %i bytes)", text, pbBufferLength(pb::as<PbBuffer>(payload))));
    } else {
        stream->write(text);
    }
}

}  // namespace

PB_NEW(TrStream) trStreamCreateCstr(const char* name, int64_t nameLength) {
    return pb::make<TrStream>(Label(name, nameLength));
}

void trStreamTextCstr(TrStream* stream, const char* text, int64_t textLength) {
    trStreamMessageCstr(stream, TR_LEVEL_PAYLOAD, nullptr, text, textLength);
}

void trStreamTextFormatCstr(TrStream* stream, const char* format, int64_t formatLength, ...) {
    va_list arguments;
    va_start(arguments, formatLength);
    if (const Ref text = formatIfRecorded(stream, format, formatLength, arguments)) {
        stream->write(text);
    }
    va_end(arguments);
}

void trStreamMessageCstr(TrStream* stream, int64_t, PbObj* payload, const char* text, int64_t textLength) {
    if (recorded(stream)) {
        // The Ref owns the new string and releases it once the line is written.
        writeMessage(stream, payload, Ref(pbStringCreateFromCstr(text, textLength)));
    }
}

void trStreamMessageFormatCstr(TrStream* stream, int64_t, PbObj* payload, const char* format, int64_t formatLength,
                               ...) {
    va_list arguments;
    va_start(arguments, formatLength);
    if (const Ref text = formatIfRecorded(stream, format, formatLength, arguments)) {
        writeMessage(stream, payload, text);
    }
    va_end(arguments);
}

void trStreamSetPayloadTypeCstr(TrStream* stream, const char* type, int64_t typeLength) {
    // "%lC" takes two arguments, the pointer and then an int64_t length, so the type need not end
    // in a NUL.
    trStreamSetPropertyCstrStringFormatCstr(stream, "payloadType", -1, "%lC", -1, type, typeLength);
}

void trStreamSetConfiguration(TrStream* stream, PbStore* configuration) {
    trStreamSetPropertyCstrStore(stream, "configuration", -1, configuration);
}

void trStreamSetPropertyCstrStore(TrStream* stream, const char* name, int64_t nameLength, PbStore* value) {
    if (recorded(stream)) {
        // Goes through the text without secrets, so that a configuration can be traced without its
        // keys and passwords.
        trStreamSetPropertyCstrString(stream, name, nameLength, tr::storeTextWithoutSecrets(value));
    }
}

void trStreamSetPropertyCstrString(TrStream* stream, const char* name, int64_t nameLength, PbString* value) {
    if (recorded(stream)) {
        // The "~" hands the new name string over to the format, which releases it; the value
        // remains the caller's.
        stream->write(pb::format("%~s = %s", pbStringCreateFromCstr(name, nameLength), value));
    }
}

void trStreamSetPropertyCstrBool(TrStream* stream, const char* name, int64_t nameLength, bool value) {
    // A bool is passed as an int through the variable arguments, which is what "%b" reads.
    trStreamSetPropertyCstrStringFormatCstr(stream, name, nameLength, "%b", -1, value);
}

void trStreamSetPropertyCstrStringFormatCstr(TrStream* stream, const char* name, int64_t nameLength, const char* format,
                                             int64_t formatLength, ...) {
    va_list arguments;
    va_start(arguments, formatLength);
    if (const Ref value = formatIfRecorded(stream, format, formatLength, arguments)) {
        // Asks again whether anything records. If the last recorder has gone meanwhile, the value
        // is just released.
        trStreamSetPropertyCstrString(stream, name, nameLength, value);
    }
    va_end(arguments);
}

void trStreamSetNotable(TrStream* stream) {
    PB_ASSERT(stream);
    // Applies to lines written from now on; those already recorded keep the flag they had.
    stream->notable = true;
}

void trStreamDelNotable(TrStream* stream) {
    PB_ASSERT(stream);
    stream->notable = false;
}

PB_NEW(TrAnchor) trAnchorCreate(TrStream* parent, int64_t kind) {
    return trAnchorCreateWithAnnotationCstr(parent, kind, "", 0);
}

PB_NEW(TrAnchor)
trAnchorCreateWithAnnotationCstr(TrStream* parent, int64_t kind, const char* annotation, int64_t annotationLength) {
    PB_ASSERT(parent);
    // The annotation is copied into the anchor, so the caller's text need not outlive this call.
    return pb::make<TrAnchor>(parent, kind, Label(annotation, annotationLength));
}

void trAnchorComplete(TrAnchor* anchor, TrStream* stream) {
    PB_ASSERT(anchor);
    if (recorded(stream)) {
        const char* annotation = anchor->annotation.text();
        // The link is a line of the parent, not of the stream it leads to. An empty annotation, as
        // trAnchorCreate gives, leaves out the "as" part.
        anchor->parent->write(*annotation ? pb::format("link %i to %o as %lc", anchor->kind, stream, annotation)
                                          : pb::format("link %i to %o", anchor->kind, stream));
    }
}
