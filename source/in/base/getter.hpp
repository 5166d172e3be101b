#pragma once

#include <pb/pb_abort.h>

/// An export that gives a member which does not change once its object is handed out.
#define IN_DEFINE_GETTER(Type, name, Result, member) \
    Result name(Type* self) {                        \
        PB_ASSERT(self);                             \
        return self->member;                         \
    }                                                \
    static_assert(true, "wants a semicolon")
