/// The entries of a store that are not sub-stores.
#pragma once

#include <pb/pb_location.h>
#include <pb/pb_store.h>
#include <pb/cxx/object.hpp>

namespace pb {

/// A copy-on-write value.
struct StoreValue : Object<StoreValue> {
    static constexpr char sortName[] = "PB___STORE_VALUE";

    int64_t hints;  ///< One hint, or 0 for a plain text.
    Ref<PbString> text;
    Ref<PbLocation> location;

    /// Whether the text is a truth value or a number that the encoders write as it stands, without quotes.
    bool isLiteral() const;

    int64_t compare(const StoreValue& other) const {
        return compareBy(*this, other, &StoreValue::hints, &StoreValue::text, &StoreValue::location);
    }
};

}  // namespace pb

Ref<pb::StoreValue> pb___StoreValueCreate(PbString* text);
Ref<pb::StoreValue> pb___StoreValueCreateNull();
Ref<pb::StoreValue> pb___StoreValueCreateBool(bool value);
Ref<pb::StoreValue> pb___StoreValueCreateInt(int64_t value);
Ref<pb::StoreValue> pb___StoreValueCreateReal(double value);
/// A real that a decoder has read from `text`. A text that already has the written form is kept, and any other is
/// rounded to it: the encoder of reals truncates, so encoding the number anew would lower its last digit, and make it
/// sink with every load and save. A number beyond the range of a double becomes a plain text, since as "INF" it would
/// lose its digits and its sign.
Ref<pb::StoreValue> pb___StoreValueCreateRealFromText(PbString* text, double value);

void pb___StoreValueSetLocation(pb::StoreValue** value, PbLocation* location);
