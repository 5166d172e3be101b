/*
 * Maps names to non-negative integers and back. NameValues answers lookups by name, and a
 * dictionary keyed by the integer answers pbEnumGenerate; setting and deleting a name write to
 * both. Several names may share a value. The forms for char and wchar_t text make a PbString and
 * pass it on.
 */
#include <pb/pb_enum.h>

#include <pb/cxx/parse.hpp>
#include <pb/cxx/string.hpp>

#include "base/name_values.hpp"
#include "base/tokens.hpp"

struct PbEnum : pb::Object<PbEnum> {
    pb::NameValues values;
    // Holds one name per value, the one set last: after A=3 and B=3, generating 3 gives B.
    Ref<PbDict> nameOfValue = pbDictCreate();
};
PB_DEFINE_CLASS(PbEnum, pbEnum, PB_ENUM);

PB_DEFINE_CREATE(PbEnum, pbEnumCreate, pbEnumCreateFrom);

PB_NEW(PbVector) pbEnumEnumerantsVector(PbEnum* en) {
    PB_ASSERT(en);
    return en->values.names();
}

int64_t pbEnumEnumerant(PbEnum* en, PbString* name) {
    PB_ASSERT(en);
    // -1 can stand for an absent name because the setter refuses negative values.
    return en->values.find(name).value_or(-1);
}

int64_t pbEnumEnumerantCstr(PbEnum* en, const char* name, int64_t length) {
    return pbEnumEnumerant(en, Ref(pbStringCreateFromCstr(name, length)));
}

int64_t pbEnumEnumerantWcstr(PbEnum* en, const wchar_t* name, int64_t length) {
    return pbEnumEnumerant(en, Ref(pbStringCreateFromWcstr(name, length)));
}

bool pbEnumHasEnumerant(PbEnum* en, PbString* name) {
    return pbEnumEnumerant(en, name) != -1;
}

bool pbEnumHasEnumerantCstr(PbEnum* en, const char* name, int64_t length) {
    return pbEnumHasEnumerant(en, Ref(pbStringCreateFromCstr(name, length)));
}

bool pbEnumHasEnumerantWcstr(PbEnum* en, const wchar_t* name, int64_t length) {
    return pbEnumHasEnumerant(en, Ref(pbStringCreateFromWcstr(name, length)));
}

void pbEnumSetEnumerant(PbEnum** en, PbString* name, int64_t value) {
    PB_ASSERT(value >= 0);
    // Rebinding a name from 3 to 5 must first drop the entry for 3, or generating 3 would still
    // give this name. The removal gets the pointer itself and may change what it points to, so the
    // reference below is taken afterwards.
    pbEnumDelEnumerant(en, name);
    PbEnum& own = pb::unshare(en);
    own.values.set(name, value);
    pbDictSetIntKey(own.nameOfValue.slot(), value, pb::obj(name));
}

void pbEnumSetEnumerantCstr(PbEnum** en, const char* name, int64_t length, int64_t value) {
    pbEnumSetEnumerant(en, Ref(pbStringCreateFromCstr(name, length)), value);
}

void pbEnumSetEnumerantWcstr(PbEnum** en, const wchar_t* name, int64_t length, int64_t value) {
    pbEnumSetEnumerant(en, Ref(pbStringCreateFromWcstr(name, length)), value);
}

void pbEnumDelEnumerant(PbEnum** en, PbString* name) {
    PB_ASSERT(en);
    PB_ASSERT(*en);
    if (const std::optional value = pb::NameValues::remove(en, name)) {
        // Writes through *en without unsharing it here, so this relies on the removal having made
        // the object private.
        pbDictDelIntKey((*en)->nameOfValue.slot(), *value);
    }
}

void pbEnumDelEnumerantCstr(PbEnum** en, const char* name, int64_t length) {
    pbEnumDelEnumerant(en, Ref(pbStringCreateFromCstr(name, length)));
}

void pbEnumDelEnumerantWcstr(PbEnum** en, const wchar_t* name, int64_t length) {
    pbEnumDelEnumerant(en, Ref(pbStringCreateFromWcstr(name, length)));
}

PB_NEW(PbString) pbEnumGenerate(PbEnum* en, int64_t value) {
    PB_ASSERT(en);
    return pb::as<PbString>(pbDictIntKey(en->nameOfValue, value));
}

int64_t pbEnumParse(PbEnum* en, PbString* name) {
    PB_ASSERT(en);
    PB_ASSERT(name);
    const Ref text = pb::trimmed(name);
    // Names go before numbers, so an enumerant called "7" wins over the value 7.
    if (const std::optional value = en->values.find(text)) {
        return *value;
    }
    const std::optional number = pb::parseInt(pb::chars(text), -1);
    // The value may have lost its way back to a name, as when one of its names was bound to another value.
    return number && en->values.nameWith(*number) ? *number : -1;
}
