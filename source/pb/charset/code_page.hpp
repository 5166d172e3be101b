/// The tables of the single-byte charsets. tools/generate_code_pages.py writes their definitions.
#pragma once

#include <pb/pb_charset.h>

#include <algorithm>
#include <array>
#include <optional>

namespace pb::charset {

class CodePage {
public:
    /// What a table has for an undefined byte. No charset gives a byte to U+FFFD.
    static constexpr char16_t undefined = 0xFFFD;

    /// From the character of each byte. Where several bytes have the same one, it is written as the lowest.
    consteval explicit CodePage(const std::array<char16_t, 256>& characters) : characters_(characters) {
        std::array<uint32_t, 256> pairs{};
        for (uint32_t byte = 0; byte < pairs.size(); ++byte) {
            pairs[byte] = characters[byte] << 8 | byte;
        }
        std::sort(pairs.data(), pairs.data() + pairs.size());
        std::ranges::transform(pairs, bytesByCharacter_.begin(), [](uint32_t pair) { return pair & 0xFF; });
    }

    std::optional<PbChar> toChar(uint8_t byte) const {
        if (characters_[byte] == undefined) {
            return std::nullopt;
        }
        return characters_[byte];
    }

    std::optional<uint8_t> toByte(PbChar ch) const {
        if (ch < characters_.size() && characters_[ch] == ch) {
            return ch;
        }
        const auto characterOf = [this](uint8_t byte) -> PbChar { return characters_[byte]; };
        const auto found = std::ranges::lower_bound(bytesByCharacter_, ch, {}, characterOf);
        if (found == bytesByCharacter_.end() || toChar(*found) != ch) {
            return std::nullopt;
        }
        return *found;
    }

private:
    std::array<char16_t, 256> characters_;
    std::array<uint8_t, 256> bytesByCharacter_{};
};

/// By charset: all that come before UTF-8 have one byte for each character.
extern const CodePage codePages[PB_CHARSET_UTF_8];

}  // namespace pb::charset
