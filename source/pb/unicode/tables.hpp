/// The Unicode Character Database as constant tables. tools/generate_unicode_tables.py writes their definitions.
#pragma once

#include <pb/pb_unicode_script.h>

#include <span>
#include <string_view>

namespace pb::unicode {

/// A value for every character, found in three steps. Equal leaves and equal branches are stored once, and the root
/// ends where only zeros follow.
template <class Value>
struct Trie {
    static constexpr PbChar leafSize = 16;
    static constexpr PbChar branchSize = 32;

    std::span<const uint8_t> root;
    const uint16_t* branches;
    const Value* leaves;

    Value operator[](PbChar ch) const {
        const PbChar block = ch / leafSize;
        if (block / branchSize >= root.size()) {
            return 0;
        }
        const PbChar branch = root[block / branchSize];
        const PbChar leaf = branches[branch * branchSize + block % branchSize];
        return leaves[leaf * leafSize + ch % leafSize];
    }
};

extern const Trie<uint8_t> categories;
extern const Trie<uint8_t> combiningClasses;
extern const Trie<uint8_t> scripts;
/// One more than the digit's value, so that 0 is no digit.
extern const Trie<uint8_t> decimalDigits;
/// Bit n is set unless normal form n leaves the character as it is, and lets it affect nothing that stands before it.
extern const Trie<uint8_t> unstableForms;

/// By script; null for a number that is none.
extern const char* const scriptNames[PB_UNICODE_SCRIPT_TULU_TIGALARI + 1];

extern const PbChar mappedCharacters[];

/// What a value of the tries below stands for. A character without a mapping has an empty one.
struct Mapping {
    explicit Mapping(uint32_t packed)
        : chars(mappedCharacters + (packed >> 11), packed & 0x3F), type(packed >> 6 & 0x1F) {}

    std::u32string_view chars;
    int64_t type;  ///< Of a decomposition.
};

extern const Trie<uint32_t> upperCases;
extern const Trie<uint32_t> lowerCases;
extern const Trie<uint32_t> caseFoldings;
extern const Trie<uint32_t> decompositions;
/// By the first character of a pair: each second character that it composes with, followed by the composite.
extern const Trie<uint32_t> compositions;

}  // namespace pb::unicode
