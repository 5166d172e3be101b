/*
 * Writes a store as one line of text, going into sub-stores recursively. An entry whose address
 * names a secret has its value, or its whole sub-store, replaced by a fixed mark.
 */
#include "store_text.hpp"

#include <pb/cxx/store.hpp>
#include <pb/cxx/string.hpp>

#include <algorithm>

namespace tr {
namespace {

// To be given in lower case, as the address is lowered before the search. A word matches anywhere:
// "clientSecretId" is hidden too.
constexpr std::string_view secretWords[] = {"password", "privatekey", "pkcs12", "secret"};

bool namesSecret(PbString* address) {
    std::string lowered = pb::utf8(address);
    std::ranges::transform(lowered, lowered.begin(), [](char ch) { return ch >= 'A' && ch <= 'Z' ? ch + 0x20 : ch; });
    return std::ranges::any_of(secretWords, [&](std::string_view word) { return lowered.find(word) != lowered.npos; });
}

void appendStore(std::u32string& text, PbStore* store) {
    text += U'{';
    const char32_t* separator = U"";
    for (const auto& [address, value, subStore] : pb::entries(store)) {
        // The separator is empty for the first entry and a space from then on.
        text.append(std::exchange(separator, U" ")).append(pb::chars(address)).append(U"=");
        if (namesSecret(address)) {
            text += U"(hidden)";
        } else if (subStore) {
            appendStore(text, subStore);
        } else {
            text += pb::chars(value);
        }
    }
    text += U'}';
}

}  // namespace

Ref<PbString> storeTextWithoutSecrets(PbStore* store) {
    std::u32string text;
    appendStore(text, store);
    return pb::string(text);
}

}  // namespace tr
