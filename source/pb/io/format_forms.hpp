/// The format forms of an operation whose last parameter is a text: each makes the text from a format and the
/// arguments that follow it, through the argument-list form, and hands it on.
#pragma once

#include <pb/pb_string.h>

#include <cstdarg>

/// Defines `name`Format, `name`FormatCstr and `name`FormatWcstr over `name`. `leading` are the parameters in front of
/// the format and `arguments` their names, both in parentheses.
#define PB___DEFINE_FORMAT_FORMS(Result, name, leading, arguments)                                                  \
    PB___DEFINE_FORMAT_FORM(Result, name, leading, arguments, Format, (PbString * format), (format), format)        \
    PB___DEFINE_FORMAT_FORM(Result, name, leading, arguments, FormatCstr, (const char* format, int64_t length),     \
                            (format, length), length)                                                               \
    PB___DEFINE_FORMAT_FORM(Result, name, leading, arguments, FormatWcstr, (const wchar_t* format, int64_t length), \
                            (format, length), length)                                                               \
    static_assert(true, "wants a semicolon")

#define PB___DEFINE_FORMAT_FORM(Result, name, leading, arguments, Form, formatParameters, formatArguments, last) \
    Result name##Form(PB___UNPACK leading, PB___UNPACK formatParameters, ...) {                                  \
        va_list args;                                                                                            \
        va_start(args, last);                                                                                    \
        const Ref text = pbStringCreateFrom##Form##ArgList(PB___UNPACK formatArguments, args);                   \
        va_end(args);                                                                                            \
        return name(PB___UNPACK arguments, text);                                                                \
    }

#define PB___UNPACK(...) __VA_ARGS__
