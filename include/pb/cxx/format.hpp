/// The format language with its arguments checked at compile time.
///
///     %i %X %A and *  any integer      %b  bool           %r   double
///     %c              PbChar or char   %s  a string       %o   any object
///     %lc             const char*      %m  nothing        %lw  const wchar_t*
///
/// A string or object is a pointer or a Ref, or a new reference where the conversion has the "~" flag.
#pragma once

#include <pb/pb_string.h>

#include <string_view>

namespace pb {
namespace detail {

struct FormatArgument {
    enum Kind { unfit, boolean, character, integer, real, narrowText, wideText, string, object } kind;
    bool handedOver = false;
};

template <class T>
constexpr FormatArgument formatArgument = {std::is_integral_v<T> || std::is_enum_v<T> ? FormatArgument::integer
                                                                                      : FormatArgument::unfit};
template <class T>
constexpr FormatArgument formatArgument<T*> = {std::is_class_v<T> ? FormatArgument::object : FormatArgument::unfit};
template <class T>
constexpr FormatArgument formatArgument<Ref<T>> = formatArgument<T*>;
template <class T>
constexpr FormatArgument formatArgument<New<T>> = {formatArgument<T*>.kind, true};

// clang-format off
template <> inline constexpr FormatArgument formatArgument<bool> = {FormatArgument::boolean};
template <> inline constexpr FormatArgument formatArgument<char> = {FormatArgument::character};
template <> inline constexpr FormatArgument formatArgument<PbChar> = {FormatArgument::character};
template <> inline constexpr FormatArgument formatArgument<double> = {FormatArgument::real};
template <> inline constexpr FormatArgument formatArgument<char*> = {FormatArgument::narrowText};
template <> inline constexpr FormatArgument formatArgument<const char*> = {FormatArgument::narrowText};
template <> inline constexpr FormatArgument formatArgument<const wchar_t*> = {FormatArgument::wideText};
template <> inline constexpr FormatArgument formatArgument<PbString*> = {FormatArgument::string};
// clang-format on

/// Never defined: calling it while a format is checked stops the compilation, with the reason in the diagnostic.
void formatMismatch(const char* reason);

class FormatChecker {
public:
    consteval FormatChecker(std::string_view format, const FormatArgument* arguments, size_t count)
        : rest_(format), next_(arguments), end_(arguments + count) {}

    consteval void check() {
        bool converted = false;
        for (size_t start = 0; (start = rest_.find('%')) != rest_.npos;) {
            rest_.remove_prefix(start + 1);
            converted |= !rest_.starts_with('%');
            checkConversion();
        }
        require(converted, "a format needs at least one conversion");
        require(next_ == end_, "more arguments than conversions");
    }

private:
    consteval void checkConversion() {
        bool handedOver = false;
        for (; rest_.find_first_of("-_+ ^'#~*.!0123456789") == 0; rest_.remove_prefix(1)) {
            handedOver |= rest_[0] == '~';
            if (rest_[0] == '*') {
                take(FormatArgument::integer);
            }
        }
        if (skip("i") || skip("X") || skip("A")) {
            take(FormatArgument::integer);
        } else if (skip("b")) {
            take(FormatArgument::boolean);
        } else if (skip("c")) {
            take(FormatArgument::character);
        } else if (skip("r")) {
            take(FormatArgument::real);
        } else if (skip("s")) {
            take(FormatArgument::string, handedOver);
        } else if (skip("o")) {
            take(FormatArgument::object, handedOver);
        } else if (skip("lc")) {
            take(FormatArgument::narrowText, handedOver);
        } else if (skip("lw")) {
            take(FormatArgument::wideText, handedOver);
        } else {
            require(skip("%") || skip("m"), "unknown conversion");
        }
    }

    consteval bool skip(std::string_view conversion) {
        const bool found = rest_.starts_with(conversion);
        rest_.remove_prefix(found ? conversion.size() : 0);
        return found;
    }

    consteval void take(FormatArgument::Kind kind, bool handedOver = false) {
        require(next_ != end_, "more conversions than arguments");
        require(next_->kind == kind || (kind == FormatArgument::object && next_->kind == FormatArgument::string),
                "an argument does not fit its conversion");
        require(next_->handedOver == handedOver, "the ~ flag goes with a new reference, and only with one");
        ++next_;
    }

    static consteval void require(bool condition, const char* reason) {
        if (!condition) {
            formatMismatch(reason);
        }
    }

    std::string_view rest_;
    const FormatArgument* next_;
    const FormatArgument* end_;
};

template <class... Args>
struct CheckedFormat {
    consteval CheckedFormat(const char* format) : text(format) {
        const FormatArgument arguments[] = {formatArgument<Args>..., {}};
        FormatChecker(format, arguments, sizeof...(Args)).check();
    }

    const char* text;
};

/// An argument in the type that the variadic exports read.
template <class T>
auto toVararg(const T& value) {
    if constexpr (formatArgument<std::decay_t<const T>>.kind == FormatArgument::integer) {
        return static_cast<int64_t>(value);
    } else {
        return value;
    }
}

template <class T>
T* toVararg(const Ref<T>& kept) {
    return kept;
}

template <class T>
T* toVararg(New<T> handedOver) {
    return Ref(std::move(handedOver)).leak();
}

}  // namespace detail

/// The type of a format parameter, for functions that pass a format and its arguments on to pb::format.
template <class... Args>
using Format = detail::CheckedFormat<std::decay_t<Args>...>;

template <class... Args>
Ref<PbString> format(Format<Args...> format, Args&&... args) {
    return pbStringCreateFromFormatCstr(format.text, -1, detail::toVararg(args)...);
}

}  // namespace pb
