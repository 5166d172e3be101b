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

/// Defines what the decoders' error classes share: `<prefix>CodeFromString`, `<prefix>CodeToString` and
/// `<prefix>CodeMessageText` over the table `codes`, and `<prefix>Code`, `<prefix>Location` and `<prefix>HasLocation`
/// of an error whose members `code` and `location` hold them. The report of a null error names it `error`.
#define PB_DEFINE_DECODE_ERROR_MEMBERS(Type, prefix, codes, error) \
    int64_t prefix##CodeFromString(PbString* text) {               \
        return codes.parse(text);                                  \
    }                                                              \
    PB_NEW(PbString) prefix##CodeToString(int64_t code) {          \
        return codes.name(code);                                   \
    }                                                              \
    PB_NEW(PbString) prefix##CodeMessageText(int64_t code) {       \
        return codes.message(code);                                \
    }                                                              \
    int64_t prefix##Code(Type* error) {                            \
        PB_ASSERT(error);                                          \
        return error->code;                                        \
    }                                                              \
    PB_NEW(PbLocation) prefix##Location(Type* error) {             \
        PB_ASSERT(error);                                          \
        return error->location;                                    \
    }                                                              \
    bool prefix##HasLocation(Type* error) {                        \
        PB_ASSERT(error);                                          \
        return error->location;                                    \
    }                                                              \
    static_assert(true, "wants a semicolon")
