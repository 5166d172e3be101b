/// What every public header stands on: linkage, ownership in signatures, and the scalar types.
///
/// A `T*` is borrowed, as an argument and as a result. A `PB_NEW(T)` is a new reference that the caller releases.
/// A `T**` is the caller's reference to a copy-on-write value, which a setter replaces when the value is shared.
/// Objects must not be null unless the comment says so; misuse ends the process (see pb_abort.h).
#pragma once

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
#include <uchar.h>

#ifdef __cplusplus
#define PB_EXPORT extern "C" __attribute__((visibility("default")))
#define PB_NEW(Type) ::pb::New<Type>
#else
#define PB_EXPORT extern __attribute__((visibility("default")))
#define PB_NEW(Type) Type*
#endif

#if defined(__cplusplus) && defined(__clang__)
// pb::New<T> comes back in the same register as a T*.
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif

#define PB_API PB_EXPORT

#define PB_INT_MAX INT64_MAX
#define PB_INT_MIN INT64_MIN
#define PB_INT_BITS 64

/// A Unicode code point. Surrogates and noncharacters count as characters.
typedef char32_t PbChar;
#define PB_CHAR_MAX 0x10FFFF
#define PB_CHAR_OK(ch) ((PbChar)(ch) <= PB_CHAR_MAX)

// The classes that refer to each other, and that nearly every header mentions.
typedef struct PbObj PbObj;
typedef struct PbSort PbSort;
typedef struct PbModule PbModule;
typedef struct PbString PbString;
typedef struct PbBuffer PbBuffer;
typedef struct PbVector PbVector;
typedef struct PbDict PbDict;
typedef struct PbStore PbStore;
typedef struct PbSignal PbSignal;
typedef struct PbMessageSink PbMessageSink;

#define PB_CONCAT(a, b) PB___CONCAT(a, b)
#define PB___CONCAT(a, b) a##b
#define PB_STRINGIFY(text) PB___STRINGIFY(text)
#define PB___STRINGIFY(text) #text
