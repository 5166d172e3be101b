/// Checks for the definition rows, which take every name they define whole: the names of one row must be the forms
/// of one name, so that a row that mixes two fields does not compile. Only rows whose names could be of another field
/// with the same signature need them; a row's names of another class clash with their declarations.
#pragma once

#include <string_view>

namespace pb::detail {

/// Whether `form` is `name` with its ending `ending` replaced by `replacement`: `pbTimeCreateFrom` of `pbTimeCreate`.
consteval bool isRenamedEnding(std::string_view form, std::string_view name, std::string_view ending,
                               std::string_view replacement) {
    return name.ends_with(ending) && form.ends_with(replacement) &&
           form.substr(0, form.size() - replacement.size()) == name.substr(0, name.size() - ending.size());
}

/// Whether `form` is `name` with `word` put in before one of its capitals: `inTcpOptionsSetPortRange` is the "Set"
/// form of `inTcpOptionsPortRange`.
consteval bool isFormOf(std::string_view form, std::string_view name, std::string_view word) {
    if (form.size() != name.size() + word.size()) {
        return false;
    }
    for (size_t at = 1; at < name.size(); ++at) {
        if (name[at] >= 'A' && name[at] <= 'Z' && form.substr(0, at) == name.substr(0, at) &&
            form.substr(at, word.size()) == word && form.substr(at + word.size()) == name.substr(at)) {
            return true;
        }
    }
    return false;
}

/// The four names of a setting's row: `<prefix><Name>`, `<prefix><Name>Default`, `<prefix>Set<Name>` and
/// `<prefix>Set<Name>Default`.
consteval bool isSettingRow(std::string_view get, std::string_view getDefault, std::string_view set,
                            std::string_view setDefault) {
    return isFormOf(set, get, "Set") && isRenamedEnding(getDefault, get, "", "Default") &&
           isRenamedEnding(setDefault, set, "", "Default");
}

/// The four names of an optional field's row: `<prefix><Name>`, `<prefix>Set<Name>`, `<prefix>Has<Name>` and
/// `<prefix>Del<Name>`.
consteval bool isOptionalRow(std::string_view get, std::string_view set, std::string_view has, std::string_view del) {
    return isFormOf(set, get, "Set") && isFormOf(has, get, "Has") && isFormOf(del, get, "Del");
}

}  // namespace pb::detail
