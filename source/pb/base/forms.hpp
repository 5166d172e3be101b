/// What the tables share that make a family of exports: one row for each member, over a few primitives. The
/// exports are declared by name in the public headers; a row says only how a member reaches its primitive.
#pragma once

#include <cstdarg>

/// A parenthesised list of parameters or arguments, without its parentheses.
#define PB_UNPACK(...) __VA_ARGS__

/// The same in front of further ones: followed by a comma unless it is empty.
#define PB_UNPACK_BEFORE(...) __VA_ARGS__ __VA_OPT__(, )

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

/// Calls `DEFINE` once for each kind of format with the kind's name, its parameters and their names in parentheses,
/// the last of them (which the variable arguments follow), and the arguments that follow `DEFINE`.
#define PB_FOR_EACH_FORMAT(DEFINE, ...)                                                             \
    DEFINE(Format, (PbString * format), (format), format, __VA_ARGS__)                              \
    DEFINE(FormatCstr, (const char* format, int64_t length), (format, length), length, __VA_ARGS__) \
    DEFINE(FormatWcstr, (const wchar_t* format, int64_t length), (format, length), length, __VA_ARGS__)

/// Defines `name`Format, `name`FormatCstr and `name`FormatWcstr over `name`, an operation whose last parameter is a
/// text: each makes the text from a format and the arguments that follow it, through the argument-list form, and hands
/// it on. `leading` are the parameters in front of the format and `arguments` their names, both in parentheses and
/// possibly empty.
#define PB_DEFINE_FORMAT_FORMS(Result, name, leading, arguments)                \
    PB_FOR_EACH_FORMAT(PB_DEFINE_FORMAT_FORM, Result, name, leading, arguments) \
    static_assert(true, "wants a semicolon")

#define PB_DEFINE_FORMAT_FORM(Form, formatParameters, formatArguments, last, Result, name, leading, arguments) \
    Result name##Form(PB_UNPACK_BEFORE leading PB_UNPACK formatParameters, ...) {                              \
        Ref<PbString> text;                                                                                    \
        PB_WITH_ARG_LIST(last, text = pbStringCreateFrom##Form##ArgList(PB_UNPACK formatArguments, args));     \
        return name(PB_UNPACK_BEFORE arguments text);                                                          \
    }
