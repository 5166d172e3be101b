#include "execute/line_cap.hpp"

#include <pb/pb_nlf_flags.h>
#include <pb/cxx/string.hpp>

#include <algorithm>
#include <string>

namespace vxa_admin {
namespace {

class LineCap : public pb::Object<LineCap> {
public:
    static constexpr char sortName[] = "VXA_ADMIN___LINE_CAP";

    LineCap(PbCharSource* chars, int64_t nlfFlags, int64_t maxLength)
        : chars_(chars),
          nlfFlags_(pbNlfFlagsNormalize(nlfFlags)),
          maxLength_(maxLength),
          newline_(pb::chars(Ref(pbNlfFlagsNlfString(nlfFlags)))) {}

    static bool read(PbObj* closure, PbChar* chars, int64_t maxCount, int64_t* count);

private:
    bool fill(PbChar* chars, int64_t maxCount, int64_t* count);
    void breakLineBefore(PbChar first);
    void countLine(const PbChar* chars, int64_t count);

    const Ref<PbCharSource> chars_;
    const int64_t nlfFlags_;
    const int64_t maxLength_;
    const std::u32string newline_;
    std::u32string pending_;  ///< Delivered before anything else is read.
    int64_t lineLength_ = 0;  ///< Of the characters since the last newline.
};

bool LineCap::read(PbObj* closure, PbChar* chars, int64_t maxCount, int64_t* count) {
    return pb::as<LineCap>(closure)->fill(chars, maxCount, count);
}

/// Fewer than `maxCount` only at the end of the text, as a character source must.
bool LineCap::fill(PbChar* chars, int64_t maxCount, int64_t* count) {
    while (*count < maxCount) {
        if (!pending_.empty()) {
            const size_t taken = pending_.copy(chars + *count, maxCount - *count);
            pending_.erase(0, taken);
            *count += static_cast<int64_t>(taken);
            continue;
        }
        // One beyond the bound, so that a newline that comes just there ends the line without an empty one after it.
        const int64_t wanted = std::min(maxCount - *count, maxLength_ + 1 - lineLength_);
        const int64_t read = pbCharSourceReadChars(chars_, chars + *count, wanted);
        countLine(chars + *count, read);
        *count += read;
        if (read < wanted) {
            return !pbCharSourceError(chars_);
        }
        if (lineLength_ > maxLength_) {
            *count -= 1;
            breakLineBefore(chars[*count]);
        }
    }
    return true;
}

/// Unless the character turns out to begin a newline of its own.
void LineCap::breakLineBefore(PbChar first) {
    pending_.assign(1, first);
    PbChar next = 0;
    if (first == U'\r' && (nlfFlags_ & PB_NLF_FLAG_CRLF) && pbCharSourceReadChars(chars_, &next, 1) == 1) {
        pending_.push_back(next);
    }
    if (pb___NlfFlagsSkipCharsNlf(pending_.data(), std::ssize(pending_), nlfFlags_, nullptr) == 0) {
        pending_.insert(0, newline_);
    }
    lineLength_ = 0;
    countLine(pending_.data(), std::ssize(pending_));
}

void LineCap::countLine(const PbChar* chars, int64_t count) {
    while (count > 0) {
        const int64_t text = pb___NlfFlagsSkipCharsNonNlf(chars, count, nlfFlags_);
        if (text == count) {
            lineLength_ += text;
            return;
        }
        lineLength_ = 0;
        const int64_t newline =
            std::max<int64_t>(1, pb___NlfFlagsSkipCharsNlf(chars + text, count - text, nlfFlags_, nullptr));
        chars += text + newline;
        count -= text + newline;
    }
}

}  // namespace

Ref<PbCharSource> capLines(PbCharSource* chars, int64_t nlfFlags, int64_t maxLength) {
    PB_ASSERT(maxLength > 0);
    const Ref cap = pb::make<LineCap>(chars, nlfFlags, maxLength);
    return pb___CharSourceCreate(LineCap::read, cap.obj());
}

}  // namespace vxa_admin
