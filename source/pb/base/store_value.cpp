#include "base/store_value.hpp"

#include <pb/pb_format.h>
#include <pb/cxx/string.hpp>

#include <cmath>

#include "base/format.hpp"
#include "runtime/components.hpp"

using pb::StoreValue;

namespace {

constexpr size_t fractionalDigits = 6;

Ref<StoreValue> create(int64_t hints, Ref<PbString> text) {
    return pb::make<StoreValue>(hints, std::move(text));
}

struct SharedValues {
    Ref<StoreValue> null = create(PB___STORE_VALUE_HINT_NULL, pbStringCreate());
    Ref<StoreValue> yes = create(PB___STORE_VALUE_HINT_BOOL, pb::string("true"));
    Ref<StoreValue> no = create(PB___STORE_VALUE_HINT_BOOL, pb::string("false"));
    Ref<StoreValue> zero = create(PB___STORE_VALUE_HINT_INT, pb::string("0"));
    Ref<StoreValue> minusOne = create(PB___STORE_VALUE_HINT_INT, pb::string("-1"));
};

constinit pb::State<SharedValues> shared;

bool isDigits(std::u32string_view text) {
    return !text.empty() && text.find_first_not_of(U"0123456789") == text.npos;
}

bool isWrittenReal(std::u32string_view text) {
    text.remove_prefix(text.starts_with(U'-') ? 1 : 0);
    const size_t point = text.find(U'.');
    if (point == text.npos) {
        return false;
    }
    const std::u32string_view whole = text.substr(0, point);
    const std::u32string_view fraction = text.substr(point + 1);
    return isDigits(whole) && (whole == U"0" || whole[0] != U'0') && isDigits(fraction) &&
           fraction.size() == fractionalDigits;
}

}  // namespace

PB_DEFINE_COMPONENT(pb___StoreValue, shared);

bool StoreValue::isLiteral() const {
    return hints == PB___STORE_VALUE_HINT_BOOL || hints == PB___STORE_VALUE_HINT_INT ||
           (hints == PB___STORE_VALUE_HINT_REAL && isWrittenReal(chars(text)));
}

Ref<StoreValue> pb___StoreValueCreate(PbString* text) {
    PB_ASSERT(text);
    return create(0, text);
}

Ref<StoreValue> pb___StoreValueCreateNull() {
    return shared->null;
}

Ref<StoreValue> pb___StoreValueCreateBool(bool value) {
    return value ? shared->yes : shared->no;
}

Ref<StoreValue> pb___StoreValueCreateInt(int64_t value) {
    switch (value) {
    case 0:
        return shared->zero;
    case -1:
        return shared->minusOne;
    default:
        return create(PB___STORE_VALUE_HINT_INT, pbFormatEncodeInt(value, 10, 0, 0));
    }
}

Ref<StoreValue> pb___StoreValueCreateReal(double value) {
    return create(PB___STORE_VALUE_HINT_REAL,
                  std::isfinite(value) ? pb::roundedRealText(value) : Ref(pbFormatEncodeReal(value, 10, 0, -1, 0)));
}

Ref<StoreValue> pb___StoreValueCreateRealFromText(PbString* text, double value) {
    if (!std::isfinite(value)) {
        return pb___StoreValueCreate(text);
    }
    return create(PB___STORE_VALUE_HINT_REAL, isWrittenReal(pb::chars(text)) ? Ref(text) : pb::roundedRealText(value));
}

void pb___StoreValueSetLocation(StoreValue** value, PbLocation* location) {
    PB_ASSERT(location);
    pb::unshare(value).location = location;
}
