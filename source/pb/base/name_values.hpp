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
