#include <rfc/rfc.h>

#include <pb/cxx/string.hpp>

#include <stringprep.h>

#include <algorithm>
#include <vector>

namespace {

/// No character grows more than U+FDFA does under NFKC.
constexpr size_t maxExpansion = 18;

/// Nameprep prohibits surrogates, and libidn would cut the text at U+0000.
bool isUnfit(PbChar ch) {
    return ch == 0 || (ch >= 0xD800 && ch <= 0xDFFF);
}

}  // namespace

PB_NEW(PbString) rfcStringprepProfileNameprep(PbString* label, bool allowUnassigned) {
    const std::u32string_view chars = pb::chars(label);
    if (std::ranges::any_of(chars, isUnfit)) {
        return nullptr;
    }
    std::vector<uint32_t> text(chars.size() * maxExpansion + 1);
    std::ranges::copy(chars, text.begin());

    size_t length = chars.size();
    const auto flags = allowUnassigned ? Stringprep_profile_flags{} : STRINGPREP_NO_UNASSIGNED;
    if (stringprep_4i(text.data(), &length, text.size(), flags, stringprep_nameprep) != STRINGPREP_OK) {
        return nullptr;
    }
    return pb::string(std::u32string(text.begin(), text.begin() + length));
}
