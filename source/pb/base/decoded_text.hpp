#pragma once

#include <pb/pb_chars.h>

#include <string>
#include <string_view>

namespace pb {

/// Narrow or wide text as characters, for the length of a call. Short text needs no allocation.
class DecodedText {
public:
    DecodedText(const char* text, int64_t length) { decode(pbCharsConvertFromCstr, text, length); }
    DecodedText(const wchar_t* text, int64_t length) { decode(pbCharsConvertFromWcstr, text, length); }
    DecodedText(const DecodedText&) = delete;

    operator std::u32string_view() const { return view_; }

private:
    void decode(auto convert, const auto* text, int64_t length) {
        const int64_t count = convert(short_, std::ssize(short_), text, length);
        if (count <= std::ssize(short_)) {
            view_ = {short_, static_cast<size_t>(count)};
        } else {
            long_.resize(static_cast<size_t>(count));
            convert(long_.data(), count, text, length);
            view_ = long_;
        }
    }

    PbChar short_[128];
    std::u32string long_;
    std::u32string_view view_;
};

}  // namespace pb
