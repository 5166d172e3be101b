#include <pb/pb_enum.h>

#include <pb/cxx/parse.hpp>
#include <pb/cxx/string.hpp>

#include "base/name_values.hpp"
#include "base/tokens.hpp"

struct PbEnum : pb::Object<PbEnum> {
    pb::NameValues values;
    Ref<PbDict> nameOfValue = pbDictCreate();
};
PB_DEFINE_CLASS(PbEnum, pbEnum, PB_ENUM);

PB_DEFINE_NAME_VALUES(PbEnum, pbEnum, Enumerant, en, -1);

void pbEnumSetEnumerant(PbEnum** en, PbString* name, int64_t value) {
    PB_ASSERT(value >= 0);
    pbEnumDelEnumerant(en, name);
    PbEnum& own = pb::unshare(en);
    own.values.set(name, value);
    pbDictSetIntKey(own.nameOfValue.slot(), value, pb::obj(name));
}

void pbEnumDelEnumerant(PbEnum** en, PbString* name) {
    PB_ASSERT(en);
    PB_ASSERT(*en);
    if (const std::optional value = pb::NameValues::remove(en, name)) {
        pbDictDelIntKey((*en)->nameOfValue.slot(), *value);
    }
}

PB_NEW(PbString) pbEnumGenerate(PbEnum* en, int64_t value) {
    PB_ASSERT(en);
    return pb::as<PbString>(pbDictIntKey(en->nameOfValue, value));
}

int64_t pbEnumParse(PbEnum* en, PbString* name) {
    PB_ASSERT(en);
    PB_ASSERT(name);
    const Ref text = pb::trimmed(name);
    if (const std::optional value = en->values.find(text)) {
        return *value;
    }
    const std::optional number = pb::parseInt(pb::chars(text), -1);
    // The value may have lost its way back to a name, as when one of its names was bound to another value.
    return number && en->values.nameWith(*number) ? *number : -1;
}
