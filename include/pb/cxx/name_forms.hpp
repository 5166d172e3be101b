/// Checks for the definition rows, which take every name they define whole: the names of one row must be the forms
/// of one name, so that a row that mixes two fields or two classes does not compile.
#pragma once

#include <string_view>

namespace pb::detail {

/// Whether `form` is `name` with its ending `ending` replaced by `replacement`: `pbTimeCreateFrom` of `pbTimeCreate`.
consteval bool isRenamedEnding(std::string_view form, std::string_view name, std::string_view ending,
                               std::string_view replacement) {
    return name.ends_with(ending) && form.ends_with(replacement) &&
           form.substr(0, form.size() - replacement.size()) == name.substr(0, name.size() - ending.size());
}

}  // namespace pb::detail
