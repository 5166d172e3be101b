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

/// Defines Prepend and Append of a kind of source as its Insert at index 0 and at `end(self)`. `prefix` begins the
/// names, and `Self` is the class of the value that they change.
#define PB_DEFINE_ENDS(prefix, Self, end, Kind, parameters, arguments) \
    void prefix##Prepend##Kind(Self** self, PB_UNPACK parameters) {    \
        prefix##Insert##Kind(self, 0, PB_UNPACK arguments);            \
    }                                                                  \
    void prefix##Append##Kind(Self** self, PB_UNPACK parameters) {     \
        prefix##Insert##Kind(self, end(self), PB_UNPACK arguments);    \
    }

/// Defines `name`Format, `name`FormatCstr and `name`FormatWcstr over `name`, an operation whose last parameter is a
/// text: each makes the text from a format and the arguments that follow it, through the argument-list form, and hands
/// it on. `leading` are the parameters in front of the format and `arguments` their names, both in parentheses.
#define PB_DEFINE_FORMAT_FORMS(Result, name, leading, arguments)                                     \
    Result name##Format(PB_UNPACK leading, PbString* format, ...) {                                  \
        Ref<PbString> text;                                                                          \
        PB_WITH_ARG_LIST(format, text = pbStringCreateFromFormatArgList(format, args));              \
        return name(PB_UNPACK arguments, text);                                                      \
    }                                                                                                \
    Result name##FormatCstr(PB_UNPACK leading, const char* format, int64_t length, ...) {            \
        Ref<PbString> text;                                                                          \
        PB_WITH_ARG_LIST(length, text = pbStringCreateFromFormatCstrArgList(format, length, args));  \
        return name(PB_UNPACK arguments, text);                                                      \
    }                                                                                                \
    Result name##FormatWcstr(PB_UNPACK leading, const wchar_t* format, int64_t length, ...) {        \
        Ref<PbString> text;                                                                          \
        PB_WITH_ARG_LIST(length, text = pbStringCreateFromFormatWcstrArgList(format, length, args)); \
        return name(PB_UNPACK arguments, text);                                                      \
    }                                                                                                \
    static_assert(true, "wants a semicolon")
