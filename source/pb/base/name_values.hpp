/// What enums and flag sets have in common.
#pragma once

#include <pb/pb_boxed.h>
#include <pb/pb_dict.h>
#include <pb/pb_name.h>
#include <pb/pb_string.h>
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

    void set(PbString* name, int64_t value) {
        checkName(name);
        pbDictSetStringKey(values_.slot(), name, Ref<PbObj>(pbBoxedIntCreate(value)));
    }

    /// Returns the value that the name had.
    std::optional<int64_t> remove(PbString* name) {
        checkName(name);
        const std::optional value = find(name);
        pbDictDelStringKey(values_.slot(), name);
        return value;
    }

private:
    static void checkName(PbString* name) {
        PB_ASSERT_AS(pbNameUpperCaseOk(name, true), "pbNameUpperCaseOk( name, PB_TRUE )");
    }

    Ref<PbDict> values_ = pbDictCreate();
};

}  // namespace pb
