/// What the tables share that make a family of exports: one row for each member, over a few primitives. The
/// exports are declared by name in the public headers; a row says only how a member reaches its primitive.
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
