/// The error codes of a decoder: an enumeration whose members each have a message as well as a name.
#pragma once

#include <pb/cxx/names.hpp>
#include <pb/cxx/string.hpp>

#include <algorithm>

namespace pb {

struct ErrorCode {
    Name name;
    const char* message;
};

/// The codes count up from 0, and the rows are in that order.
template <size_t count>
class ErrorCodeTable : public EnumTable {
public:
    constexpr explicit ErrorCodeTable(const ErrorCode (&codes)[count])
        : EnumTable(std::span<const Name>(names_, count)), codes_(codes) {
        std::ranges::transform(codes, names_, &ErrorCode::name);
    }

    New<PbString> name(int64_t code) const { return generate(row(code).name.value); }
    New<PbString> message(int64_t code) const { return string(row(code).message); }

private:
    const ErrorCode& row(int64_t code) const {
        PB_ASSERT_AS(code >= 0 && code < std::ssize(names_), "code >= 0 && code < std::ssize( names_ )");
        return codes_[code];
    }

    const ErrorCode* codes_;
    Name names_[count]{};
};

}  // namespace pb
