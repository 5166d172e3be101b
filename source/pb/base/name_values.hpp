/// What enums and flag sets have in common.
#pragma once

#include <pb/pb_boxed.h>
#include <pb/pb_dict.h>
#include <pb/pb_name.h>
#include <pb/pb_string.h>
#include <pb/cxx/dict.hpp>
#include <pb/cxx/object.hpp>

#include <optional>

namespace pb {

/// Upper-case names, each with a value.
class NameValues {
public:
    New<PbVector> names() const { return pbDictKeysVector(values_); }

    std::optional<int64_t> find(PbString* name) const {
        const Ref value = as<PbBoxedInt>(pbDictStringKey(values_, name));
        return value ? std::optional(pbBoxedIntValue(value)) : std::nullopt;
    }

    /// The first name in order that has the value, or null.
    PbString* nameWith(int64_t value) const {
        for (const auto [name, boxed] : entries<PbString, PbBoxedInt>(values_)) {
            if (pbBoxedIntValue(boxed) == value) {
                return name;
            }
        }
        return nullptr;
    }

    void set(PbString* name, int64_t value) {
        checkName(name);
        pbDictSetStringKey(values_.slot(), name, Ref<PbObj>(pbBoxedIntCreate(value)));
    }

    /// Takes a name out of the table in a caller's checked variable, and returns the value that it had. A table in
    /// which the name is not bound stays as it is, even when it is shared.
    template <class Table>
    static std::optional<int64_t> remove(Table** table, PbString* name) {
        checkName(name);
        const std::optional value = (*table)->values.find(name);
        if (value) {
            pbDictDelStringKey(unshare(table).values.values_.slot(), name);
        }
        return value;
    }

private:
    static void checkName(PbString* name) {
        PB_ASSERT_AS(pbNameUpperCaseOk(name, true), "pbNameUpperCaseOk( name, PB_TRUE )");
    }

    Ref<PbDict> values_ = pbDictCreate();
};

}  // namespace pb

/// Defines the members that enums and flag sets share over their `values`: `<prefix>Create`, `<prefix>CreateFrom`,
/// `<prefix><Name>sVector`, and `<prefix><Name>`, `<prefix>Has<Name>`, `<prefix>Set<Name>` and `<prefix>Del<Name>` in
/// narrow and wide text. A name that is not bound is worth `none`; the report of a null table names it `self`.
#define PB_DEFINE_NAME_VALUES(Self, prefix, Name, self, none)      \
    PB_NEW(Self) prefix##Create() {                                \
        return pb::make<Self>();                                   \
    }                                                              \
    PB_NEW(Self) prefix##CreateFrom(Self* source) {                \
        return pb::copy(source);                                   \
    }                                                              \
    PB_NEW(PbVector) prefix##Name##sVector(Self* self) {           \
        PB_ASSERT(self);                                           \
        return self->values.names();                               \
    }                                                              \
    int64_t prefix##Name(Self* self, PbString* name) {             \
        PB_ASSERT(self);                                           \
        return self->values.find(name).value_or(none);             \
    }                                                              \
    bool prefix##Has##Name(Self* self, PbString* name) {           \
        return prefix##Name(self, name) != none;                   \
    }                                                              \
    PB___DEFINE_NAME_TEXT_FORM(Self, prefix, Name, Cstr, char)     \
    PB___DEFINE_NAME_TEXT_FORM(Self, prefix, Name, Wcstr, wchar_t) \
    static_assert(true, "wants a semicolon")

#define PB___DEFINE_NAME_TEXT_FORM(Self, prefix, Name, Text, Unit)                               \
    int64_t prefix##Name##Text(Self* self, const Unit* name, int64_t length) {                   \
        return prefix##Name(self, Ref(pbStringCreateFrom##Text(name, length)));                  \
    }                                                                                            \
    bool prefix##Has##Name##Text(Self* self, const Unit* name, int64_t length) {                 \
        return prefix##Has##Name(self, Ref(pbStringCreateFrom##Text(name, length)));             \
    }                                                                                            \
    void prefix##Set##Name##Text(Self** self, const Unit* name, int64_t length, int64_t value) { \
        prefix##Set##Name(self, Ref(pbStringCreateFrom##Text(name, length)), value);             \
    }                                                                                            \
    void prefix##Del##Name##Text(Self** self, const Unit* name, int64_t length) {                \
        prefix##Del##Name(self, Ref(pbStringCreateFrom##Text(name, length)));                    \
    }
