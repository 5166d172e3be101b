#include <pb/pb_runtime_validate.h>

#include <pb/pb_module.h>
#include <pb/cxx/parse.hpp>
#include <pb/cxx/string.hpp>

#include <algorithm>

namespace {

// Counted in UTF-32 characters; a phrase of exactly 100 still passes.
constexpr size_t maxPhraseLength = 100;

/// Words of ASCII letters, digits and the given punctuation, with single spaces between them.
bool isPhrase(PbString* phrase, std::u32string_view punctuation) {
    const auto isAllowed = [&](PbChar ch) {
        return (ch >= U'a' && ch <= U'z') || (ch >= U'A' && ch <= U'Z') || (ch >= U'0' && ch <= U'9') || ch == U' ' ||
               punctuation.find(ch) != punctuation.npos;
    };
    const std::u32string_view text = pb::chars(phrase);
    // The test for an empty text has to come first, since front and back are undefined on an empty
    // view.
    return !text.empty() && text.size() <= maxPhraseLength && std::ranges::all_of(text, isAllowed) &&
           text.front() != U' ' && text.back() != U' ' && text.find(U"  ") == text.npos;
}

bool isVersionNumber(std::u32string_view text) {
    // Text that doesn't parse becomes -1 and so fails along with negative numbers.
    return pb::parseInt(text, -1).value_or(-1) >= 0;
}

}  // namespace

bool pbRuntimeValidateProductName(PbString* productName) {
    PB_ASSERT(productName);
    return pbModuleNameOk(productName) && pbStringFindChar(productName, 0, U'_') < 0;
}

bool pbRuntimeValidateProductFriendlyName(PbString* productFriendlyName) {
    PB_ASSERT(productFriendlyName);
    return isPhrase(productFriendlyName, U"");
}

bool pbRuntimeValidateProductVersion(PbString* productVersion) {
    PB_ASSERT(productVersion);
    const std::u32string_view text = pb::chars(productVersion);
    const size_t first = text.find(U'.');
    const size_t last = text.rfind(U'.');
    return first != last && isVersionNumber(text.substr(0, first)) &&
           isVersionNumber(text.substr(first + 1, last - first - 1)) && isVersionNumber(text.substr(last + 1));
}

bool pbRuntimeValidateProductVendorName(PbString* productVendorName) {
    PB_ASSERT(productVendorName);
    return isPhrase(productVendorName, U"-");
}

bool pbRuntimeValidateProductCopyright(PbString* productCopyright) {
    PB_ASSERT(productCopyright);
    return isPhrase(productCopyright, U"(),-.:;@");
}

bool pbRuntimeValidateModuleName(PbString* moduleName) {
    return pbModuleNameOk(moduleName);
}
