/*
 * Splits the characters of a source into lines at the newlines that the flags select. readLine
 * works in turns: decidable gives the part of the buffer whose newlines are certain, the text
 * before the next newline goes to the line, and refill reads more once that part is used up. What
 * is unread stays in the buffer between calls, so one refill can serve several lines.
 */
#include <pb/pb_nlf_line_source.h>

#include <pb/pb_string.h>
#include <pb/pb_string_char_source.h>
#include <pb/cxx/object.hpp>

#include <array>
#include <string_view>

struct PbNlfLineSource : pb::Object<PbNlfLineSource> {
    Ref<PbCharSource> src;
    int64_t nlfFlags;
    std::array<PbChar, 1024> buffer;
    std::u32string_view unread;  ///< A part of the buffer.

    bool readLine(PbString** line);
    std::u32string_view decidable() const;
    void refill();
};
PB_DEFINE_CLASS(PbNlfLineSource, pbNlfLineSource, PB_NLF_LINE_SOURCE);

bool PbNlfLineSource::readLine(PbString** line) {
    for (;; refill()) {
        const std::u32string_view text = decidable();
        if (!text.empty()) {
            const int64_t length = pb___NlfFlagsSkipCharsNonNlf(text.data(), std::ssize(text), nlfFlags);
            const int64_t newlineLength =
                pb___NlfFlagsSkipCharsNlf(text.data() + length, std::ssize(text) - length, nlfFlags, nullptr);
            // A line that spans several refills arrives in pieces: the first creates the string
            // and later ones extend it. A string that is already in *line at the call is extended
            // as well.
            if (*line) {
                pbStringAppendChars(line, text.data(), length);
            } else {
                pb::assign(line, pbStringCreateFromCharsCopy(text.data(), length));
            }
            unread.remove_prefix(length + newlineLength);
            if (newlineLength > 0) {
                return true;
            }
        }
        // A decoder that has failed would go on behind the error if it were asked again.
        if (pbCharSourceEnd(src)) {
            // If *line was null at the call, true with *line still null means that no line is
            // left. A last line without a newline also returns true, with its text in *line.
            return !pbCharSourceError(src);
        }
    }
}

/// The unread text, without a last CR that may yet turn out to be half of a CRLF.
std::u32string_view PbNlfLineSource::decidable() const {
    // If the buffer ends in "ab\r", only "ab" is handed out. After the refill the CR stands before
    // the next character, and "\r\n" is seen as one newline instead of two. At the end of the
    // source nothing can follow, so the CR is released.
    const bool holdBack = (nlfFlags & PB_NLF_FLAG_CRLF) && unread.ends_with(U'\r') && !pbCharSourceEnd(src);
    return holdBack ? unread.substr(0, unread.size() - 1) : unread;
}

/// At most the CR that was held back is still unread.
void PbNlfLineSource::refill() {
    const int64_t kept = std::ssize(unread);
    if (kept > 0) {
        buffer.front() = unread.front();
    }
    // Reads behind the kept CR, so at least 1023 places are free.
    const int64_t count = pbCharSourceReadChars(src, buffer.data() + kept, std::ssize(buffer) - kept);
    unread = std::u32string_view(buffer.data(), kept + count);
}

PB_NEW(PbNlfLineSource) pbNlfLineSourceCreate(PbCharSource* src, int64_t nlfFlags) {
    PB_ASSERT(src);
    return pb::make<PbNlfLineSource>(src, pbNlfFlagsNormalize(nlfFlags));
}

PB_NEW(PbNlfLineSource) pbNlfLineSourceCreateFromString(PbString* pbs, int64_t nlfFlags) {
    const Ref text = pbStringCharSourceCreate(pbs);
    return pbNlfLineSourceCreate(Ref(pbStringCharSourceCharSource(text)), nlfFlags);
}

PB_NEW(PbLineSource) pbNlfLineSourceLineSource(PbNlfLineSource* nls) {
    PB_ASSERT(nls);
    const auto readLine = [](PbObj* closure, PbString** line) { return pbNlfLineSourceFrom(closure)->readLine(line); };
    return pb___LineSourceCreate(readLine, pb::obj(nls));
}

int64_t pbNlfLineSourceNlfFlags(PbNlfLineSource* nls) {
    PB_ASSERT(nls);
    return nls->nlfFlags;
}
