#include "json/value.hpp"

#include <pb/pb_dict.h>
#include <pb/pb_format.h>
#include <pb/pb_vector.h>
#include <pb/cxx/options.hpp>
#include <pb/cxx/parse.hpp>
#include <pb/cxx/string.hpp>

#include <cmath>

#include "base/format.hpp"
#include "runtime/components.hpp"

using pb::json::expect;

PB_DEFINE_CLASS(PbJsonValue, pbJsonValue, PB_JSON_VALUE);

namespace {

struct Constants {
    Ref<PbJsonValue> null = pb::make<PbJsonValue>(PB_JSON_TYPE_NULL);
    Ref<PbJsonValue> no = pb::make<PbJsonValue>(PB_JSON_TYPE_FALSE);
    Ref<PbJsonValue> yes = pb::make<PbJsonValue>(PB_JSON_TYPE_TRUE);
};

constinit pb::State<Constants> constants;

void replace(PbJsonValue** val, Ref<PbJsonValue> constant) {
    PB_ASSERT(val);
    PB_ASSERT(*val);
    pb::assign(val, std::move(constant));
}

/// Takes everything but the location from a fresh value.
void become(PbJsonValue** val, const Ref<PbJsonValue>& fresh) {
    PbJsonValue& value = pb::unshare(val);
    fresh->location = value.location;
    value = std::move(*fresh);
}

}  // namespace

PB_DEFINE_COMPONENT(pb___JsonValue, constants);

PB_NEW(PbJsonValue) pbJsonValueCreateNull() {
    return constants->null;
}

PB_NEW(PbJsonValue) pbJsonValueCreateFalse() {
    return constants->no;
}

PB_NEW(PbJsonValue) pbJsonValueCreateTrue() {
    return constants->yes;
}

PB_NEW(PbJsonValue) pbJsonValueCreateBool(bool flag) {
    return flag ? constants->yes : constants->no;
}

Ref<PbJsonValue> pb::json::number(PbString* text) {
    const std::u32string_view chars = pb::chars(text);
    return pb::make<PbJsonValue>(PB_JSON_TYPE_NUMBER, text, pb::parseInt(chars, 10), pb::parseReal(chars, 10));
}

PB_NEW(PbJsonValue) pbJsonValueCreateNumber(PbString* text) {
    PB_ASSERT_AS(pbJsonValidateNumber(text), "pbJsonValidateNumber( text )");
    return pb::json::number(text);
}

PB_NEW(PbJsonValue) pbJsonValueCreateInt(int64_t value) {
    return pb::make<PbJsonValue>(PB_JSON_TYPE_NUMBER, pbFormatEncodeInt(value, 10, 0, 0), value);
}

PB_NEW(PbJsonValue) pbJsonValueCreateReal(double value) {
    PB_ASSERT_AS(std::isfinite(value), "std::isfinite( value )");
    return pb::make<PbJsonValue>(PB_JSON_TYPE_NUMBER, pb::roundedRealText(value), std::nullopt, value);
}

PB_NEW(PbJsonValue) pbJsonValueCreateString(PbString* string) {
    PB_ASSERT(string);
    return pb::make<PbJsonValue>(PB_JSON_TYPE_STRING, string);
}

PB_NEW(PbJsonValue) pbJsonValueCreateObject() {
    Ref object = pb::make<PbJsonValue>(PB_JSON_TYPE_OBJECT);
    object->members = pbDictCreate();
    return object;
}

PB_NEW(PbJsonValue) pbJsonValueCreateArray() {
    Ref array = pb::make<PbJsonValue>(PB_JSON_TYPE_ARRAY);
    array->elements = pbVectorCreate();
    return array;
}

PB_NEW(PbJsonValue) pbJsonValueCreateFrom(PbJsonValue* source) {
    return pb::copy(source);
}

int64_t pbJsonValueType(PbJsonValue* val) {
    PB_ASSERT(val);
    return val->type;
}

bool pbJsonValueIsNull(PbJsonValue* val) {
    return pbJsonValueType(val) == PB_JSON_TYPE_NULL;
}

bool pbJsonValueIsFalse(PbJsonValue* val) {
    return pbJsonValueType(val) == PB_JSON_TYPE_FALSE;
}

bool pbJsonValueIsTrue(PbJsonValue* val) {
    return pbJsonValueType(val) == PB_JSON_TYPE_TRUE;
}

bool pbJsonValueIsBool(PbJsonValue* val) {
    return pbJsonValueIsFalse(val) || pbJsonValueIsTrue(val);
}

bool pbJsonValueIsNumber(PbJsonValue* val) {
    return pbJsonValueType(val) == PB_JSON_TYPE_NUMBER;
}

bool pbJsonValueIsInt(PbJsonValue* val) {
    return pbJsonValueIsNumber(val) && val->integer.has_value();
}

bool pbJsonValueIsReal(PbJsonValue* val) {
    return pbJsonValueIsNumber(val) && val->real.has_value();
}

bool pbJsonValueIsString(PbJsonValue* val) {
    return pbJsonValueType(val) == PB_JSON_TYPE_STRING;
}

bool pbJsonValueIsObject(PbJsonValue* val) {
    return pbJsonValueType(val) == PB_JSON_TYPE_OBJECT;
}

bool pbJsonValueIsArray(PbJsonValue* val) {
    return pbJsonValueType(val) == PB_JSON_TYPE_ARRAY;
}

bool pbJsonValueBool(PbJsonValue* val) {
    PB_ASSERT_AS(pbJsonValueIsBool(val), "val->type == PB_JSON_TYPE_FALSE || val->type == PB_JSON_TYPE_TRUE");
    return pbJsonValueIsTrue(val);
}

PB_NEW(PbString) pbJsonValueNumber(PbJsonValue* val) {
    return expect<PB_JSON_TYPE_NUMBER>(val).text;
}

int64_t pbJsonValueInt(PbJsonValue* val) {
    const std::optional integer = expect<PB_JSON_TYPE_NUMBER>(val).integer;
    PB_ASSERT_AS(integer.has_value(), "val->valueIsInt");
    return *integer;
}

double pbJsonValueReal(PbJsonValue* val) {
    const std::optional real = expect<PB_JSON_TYPE_NUMBER>(val).real;
    PB_ASSERT_AS(real.has_value(), "val->valueIsReal");
    return *real;
}

PB_NEW(PbString) pbJsonValueString(PbJsonValue* val) {
    return expect<PB_JSON_TYPE_STRING>(val).text;
}

void pbJsonValueSetNull(PbJsonValue** val) {
    replace(val, pbJsonValueCreateNull());
}

void pbJsonValueSetFalse(PbJsonValue** val) {
    replace(val, pbJsonValueCreateFalse());
}

void pbJsonValueSetTrue(PbJsonValue** val) {
    replace(val, pbJsonValueCreateTrue());
}

void pbJsonValueSetBool(PbJsonValue** val, bool flag) {
    replace(val, pbJsonValueCreateBool(flag));
}

void pbJsonValueSetNumber(PbJsonValue** val, PbString* text) {
    become(val, pbJsonValueCreateNumber(text));
}

void pbJsonValueSetInt(PbJsonValue** val, int64_t value) {
    become(val, pbJsonValueCreateInt(value));
}

void pbJsonValueSetReal(PbJsonValue** val, double value) {
    become(val, pbJsonValueCreateReal(value));
}

void pbJsonValueSetString(PbJsonValue** val, PbString* string) {
    become(val, pbJsonValueCreateString(string));
}

void pbJsonValueSetObject(PbJsonValue** val) {
    become(val, pbJsonValueCreateObject());
}

void pbJsonValueSetArray(PbJsonValue** val) {
    become(val, pbJsonValueCreateArray());
}

PB_DEFINE_OPTIONAL(
    PbJsonValue,
    pbJsonValueLocation,
    pbJsonValueSetLocation,
    pbJsonValueHasLocation,
    pbJsonValueDelLocation,
    location);
