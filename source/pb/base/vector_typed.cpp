// Plain values, texts and formats as elements.
#include <pb/pb_vector.h>

#include <pb/pb_boxed.h>
#include <pb/pb_string.h>

// The Ref owns the new box and releases it at the end of the statement, by which time the vector
// has its own reference. Without it the box would leak. The other boxed values and the created
// strings below work the same way.
void pbVectorInsertNull(PbVector** vec, int64_t idx) {
    pbVectorInsertObj(vec, idx, Ref<PbObj>(pbBoxedNullCreate()));
}

void pbVectorPrependNull(PbVector** vec) {
    pbVectorPrependObj(vec, Ref<PbObj>(pbBoxedNullCreate()));
}

// A null element is a real object. A null pointer would fail the assertion in pbVectorInsertObj.
void pbVectorAppendNull(PbVector** vec) {
    pbVectorAppendObj(vec, Ref<PbObj>(pbBoxedNullCreate()));
}

// Follows the index rules of pbVectorSetObjAt, as do the other setters below: -1 prepends and the
// length appends.
void pbVectorSetNullAt(PbVector** vec, int64_t idx) {
    pbVectorSetObjAt(vec, idx, Ref<PbObj>(pbBoxedNullCreate()));
}

void pbVectorInsertBool(PbVector** vec, int64_t idx, bool value) {
    pbVectorInsertObj(vec, idx, Ref<PbObj>(pbBoxedBoolCreate(value)));
}

void pbVectorPrependBool(PbVector** vec, bool value) {
    pbVectorPrependObj(vec, Ref<PbObj>(pbBoxedBoolCreate(value)));
}

void pbVectorAppendBool(PbVector** vec, bool value) {
    pbVectorAppendObj(vec, Ref<PbObj>(pbBoxedBoolCreate(value)));
}

// Puts a new box into the slot and leaves the old one as it is, so whoever else holds that one
// still sees its value.
void pbVectorSetBoolAt(PbVector** vec, int64_t idx, bool value) {
    pbVectorSetObjAt(vec, idx, Ref<PbObj>(pbBoxedBoolCreate(value)));
}

// Inserting 7 at index 1 into 5, 6 gives 5, 7, 6.
void pbVectorInsertInt(PbVector** vec, int64_t idx, int64_t value) {
    pbVectorInsertObj(vec, idx, Ref<PbObj>(pbBoxedIntCreate(value)));
}

// Repeated calls reverse the order: prepending 1 and then 2 to an empty vector gives 2, 1.
void pbVectorPrependInt(PbVector** vec, int64_t value) {
    pbVectorPrependObj(vec, Ref<PbObj>(pbBoxedIntCreate(value)));
}

void pbVectorAppendInt(PbVector** vec, int64_t value) {
    pbVectorAppendObj(vec, Ref<PbObj>(pbBoxedIntCreate(value)));
}

// With 2 elements, index 2 appends and index 3 fails an assertion.
void pbVectorSetIntAt(PbVector** vec, int64_t idx, int64_t value) {
    pbVectorSetObjAt(vec, idx, Ref<PbObj>(pbBoxedIntCreate(value)));
}

void pbVectorInsertReal(PbVector** vec, int64_t idx, double value) {
    pbVectorInsertObj(vec, idx, Ref<PbObj>(pbBoxedRealCreate(value)));
}

void pbVectorPrependReal(PbVector** vec, double value) {
    pbVectorPrependObj(vec, Ref<PbObj>(pbBoxedRealCreate(value)));
}

void pbVectorAppendReal(PbVector** vec, double value) {
    pbVectorAppendObj(vec, Ref<PbObj>(pbBoxedRealCreate(value)));
}

void pbVectorSetRealAt(PbVector** vec, int64_t idx, double value) {
    pbVectorSetObjAt(vec, idx, Ref<PbObj>(pbBoxedRealCreate(value)));
}

// No Ref is needed here, because the string belongs to the caller. The vector takes a reference of
// its own and the caller keeps theirs.
void pbVectorInsertString(PbVector** vec, int64_t idx, PbString* value) {
    pbVectorInsertObj(vec, idx, pb::obj(value));
}

void pbVectorPrependString(PbVector** vec, PbString* value) {
    pbVectorPrependObj(vec, pb::obj(value));
}

// A caller may pass a temporary, as pbToolSwitchToolsVector does, since the vector holds the
// string before the temporary goes.
void pbVectorAppendString(PbVector** vec, PbString* value) {
    pbVectorAppendObj(vec, pb::obj(value));
}

void pbVectorSetStringAt(PbVector** vec, int64_t idx, PbString* value) {
    pbVectorSetObjAt(vec, idx, pb::obj(value));
}

// Text and length go unchecked to the string's creation, which happens before vec and idx are
// checked.
void pbVectorInsertStringCstr(PbVector** vec, int64_t idx, const char* text, int64_t length) {
    pbVectorInsertObj(vec, idx, Ref<PbObj>(pbStringCreateFromCstr(text, length)));
}

void pbVectorPrependStringCstr(PbVector** vec, const char* text, int64_t length) {
    pbVectorPrependObj(vec, Ref<PbObj>(pbStringCreateFromCstr(text, length)));
}

void pbVectorAppendStringCstr(PbVector** vec, const char* text, int64_t length) {
    pbVectorAppendObj(vec, Ref<PbObj>(pbStringCreateFromCstr(text, length)));
}

void pbVectorSetStringCstrAt(PbVector** vec, int64_t idx, const char* text, int64_t length) {
    pbVectorSetObjAt(vec, idx, Ref<PbObj>(pbStringCreateFromCstr(text, length)));
}

// wchar_t has 16 bits on Windows and 32 on Linux, so making sense of the units is left to
// pbStringCreateFromWcstr.
void pbVectorInsertStringWcstr(PbVector** vec, int64_t idx, const wchar_t* text, int64_t length) {
    pbVectorInsertObj(vec, idx, Ref<PbObj>(pbStringCreateFromWcstr(text, length)));
}

void pbVectorPrependStringWcstr(PbVector** vec, const wchar_t* text, int64_t length) {
    pbVectorPrependObj(vec, Ref<PbObj>(pbStringCreateFromWcstr(text, length)));
}

void pbVectorAppendStringWcstr(PbVector** vec, const wchar_t* text, int64_t length) {
    pbVectorAppendObj(vec, Ref<PbObj>(pbStringCreateFromWcstr(text, length)));
}

void pbVectorSetStringWcstrAt(PbVector** vec, int64_t idx, const wchar_t* text, int64_t length) {
    pbVectorSetObjAt(vec, idx, Ref<PbObj>(pbStringCreateFromWcstr(text, length)));
}

// Variadic arguments cannot be passed on as they are, so they travel as a va_list to the ArgList
// form of the string's creation.
void pbVectorInsertStringFormat(PbVector** vec, int64_t idx, PbString* format, ...) {
    va_list args;
    va_start(args, format);
    pbVectorInsertObj(vec, idx, Ref<PbObj>(pbStringCreateFromFormatArgList(format, args)));
    // Must run in the same function as va_start, so no return may be added between the two.
    va_end(args);
}

void pbVectorPrependStringFormat(PbVector** vec, PbString* format, ...) {
    va_list args;
    va_start(args, format);
    // The string is finished before the vector changes, so the vector can be among the format's
    // arguments and appears there without the new element.
    pbVectorPrependObj(vec, Ref<PbObj>(pbStringCreateFromFormatArgList(format, args)));
    va_end(args);
}

// Only the default promotions apply to the arguments: a float arrives as a double, but an int is
// not widened to int64_t. Each must already have the type that its directive reads.
void pbVectorAppendStringFormat(PbVector** vec, PbString* format, ...) {
    va_list args;
    va_start(args, format);
    pbVectorAppendObj(vec, Ref<PbObj>(pbStringCreateFromFormatArgList(format, args)));
    va_end(args);
}

void pbVectorSetStringFormatAt(PbVector** vec, int64_t idx, PbString* format, ...) {
    va_list args;
    va_start(args, format);
    // The old element stays in place until the new string is complete, so the format may refer to
    // it.
    pbVectorSetObjAt(vec, idx, Ref<PbObj>(pbStringCreateFromFormatArgList(format, args)));
    va_end(args);
}

void pbVectorInsertStringFormatCstr(PbVector** vec, int64_t idx, const char* format, int64_t length, ...) {
    va_list args;
    // Names length, not format, because va_start needs the last parameter before the ellipsis.
    va_start(args, length);
    pbVectorInsertObj(vec, idx, Ref<PbObj>(pbStringCreateFromFormatCstrArgList(format, length, args)));
    va_end(args);
}

void pbVectorPrependStringFormatCstr(PbVector** vec, const char* format, int64_t length, ...) {
    va_list args;
    va_start(args, length);
    pbVectorPrependObj(vec, Ref<PbObj>(pbStringCreateFromFormatCstrArgList(format, length, args)));
    va_end(args);
}

// The length stands between the format and its arguments. If it is left out, the first argument is
// taken for it when the type converts.
void pbVectorAppendStringFormatCstr(PbVector** vec, const char* format, int64_t length, ...) {
    va_list args;
    va_start(args, length);
    pbVectorAppendObj(vec, Ref<PbObj>(pbStringCreateFromFormatCstrArgList(format, length, args)));
    va_end(args);
}

void pbVectorSetStringFormatCstrAt(PbVector** vec, int64_t idx, const char* format, int64_t length, ...) {
    va_list args;
    va_start(args, length);
    pbVectorSetObjAt(vec, idx, Ref<PbObj>(pbStringCreateFromFormatCstrArgList(format, length, args)));
    va_end(args);
}

// The length belongs to the format, not to the resulting string.
void pbVectorInsertStringFormatWcstr(PbVector** vec, int64_t idx, const wchar_t* format, int64_t length, ...) {
    va_list args;
    va_start(args, length);
    pbVectorInsertObj(vec, idx, Ref<PbObj>(pbStringCreateFromFormatWcstrArgList(format, length, args)));
    va_end(args);
}

void pbVectorPrependStringFormatWcstr(PbVector** vec, const wchar_t* format, int64_t length, ...) {
    va_list args;
    va_start(args, length);
    pbVectorPrependObj(vec, Ref<PbObj>(pbStringCreateFromFormatWcstrArgList(format, length, args)));
    va_end(args);
}

// Only the format is wide here. The arguments are read from the list as the directives demand.
void pbVectorAppendStringFormatWcstr(PbVector** vec, const wchar_t* format, int64_t length, ...) {
    va_list args;
    va_start(args, length);
    pbVectorAppendObj(vec, Ref<PbObj>(pbStringCreateFromFormatWcstrArgList(format, length, args)));
    va_end(args);
}

// With -1 or the length as idx, the formatted string is added and no element is replaced.
void pbVectorSetStringFormatWcstrAt(PbVector** vec, int64_t idx, const wchar_t* format, int64_t length, ...) {
    va_list args;
    va_start(args, length);
    pbVectorSetObjAt(vec, idx, Ref<PbObj>(pbStringCreateFromFormatWcstrArgList(format, length, args)));
    va_end(args);
}
