/// What the definitions of a long family of exports share, where each member only reaches a primitive. The exports
/// are declared by name in the public headers.
#pragma once

#include <cstdarg>

/// A parenthesised list of parameters or arguments, without its parentheses.
#define PB_UNPACK(...) __VA_ARGS__

/// Runs the statement with the arguments that follow the parameter `last` as the va_list `args`.
#define PB_WITH_ARG_LIST(last, ...) \
    do {                            \
        va_list args;               \
        va_start(args, last);       \
        __VA_ARGS__;                \
        va_end(args);               \
    } while (false)

/// The first of its arguments; picks `value` over the last fixed parameter where a form has one.
#define PB_FIRST_OF(first, ...) first

/// Defines the Format, FormatCstr and FormatWcstr forms of `name`, an operation that takes a text: each makes the text
/// from a format and the arguments that follow it, through the argument-list form, and hands it on as `text`.
/// `leading` are the parameters in front of the format and `arguments` those of the call, both in parentheses; an
/// operation that takes a value after the text gives its type last, and the forms take `value` after the format.
#define PB_DEFINE_FORMAT_FORMS(formatName, formatCstrName, formatWcstrName, Result, name, leading, arguments, ...)   \
    Result formatName(PB_UNPACK leading, PbString* format __VA_OPT__(, __VA_ARGS__ value), ...) {                    \
        Ref<PbString> text;                                                                                          \
        PB_WITH_ARG_LIST(PB_FIRST_OF(__VA_OPT__(value, ) format, ),                                                  \
                         text = pbStringCreateFromFormatArgList(format, args));                                      \
        return name arguments;                                                                                       \
    }                                                                                                                \
    Result formatCstrName(PB_UNPACK leading, const char* format, int64_t length __VA_OPT__(, __VA_ARGS__ value),     \
                          ...) {                                                                                     \
        Ref<PbString> text;                                                                                          \
        PB_WITH_ARG_LIST(PB_FIRST_OF(__VA_OPT__(value, ) length, ),                                                  \
                         text = pbStringCreateFromFormatCstrArgList(format, length, args));                          \
        return name arguments;                                                                                       \
    }                                                                                                                \
    Result formatWcstrName(PB_UNPACK leading, const wchar_t* format, int64_t length __VA_OPT__(, __VA_ARGS__ value), \
                           ...) {                                                                                    \
        Ref<PbString> text;                                                                                          \
        PB_WITH_ARG_LIST(PB_FIRST_OF(__VA_OPT__(value, ) length, ),                                                  \
                         text = pbStringCreateFromFormatWcstrArgList(format, length, args));                         \
        return name arguments;                                                                                       \
    }                                                                                                                \
    static_assert(true, "wants a semicolon")
