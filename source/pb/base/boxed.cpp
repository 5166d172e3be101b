/*
 * Wraps single values as runtime objects, with an order and a text for the kinds that define them.
 * Null, true and false exist once each: the startup functions make them, the create functions hand
 * them out and the shutdown functions let them go. The other kinds get a new object for each
 * create call.
 */
#include <pb/pb_boxed.h>

#include <pb/pb_format.h>
#include <pb/pb_real.h>
#include <pb/pb_string.h>
#include <pb/cxx/object.hpp>

#include "runtime/components.hpp"

struct PbBoxedNull : pb::Object<PbBoxedNull> {
    PB_NEW(PbString) toString() const { return pbStringCreateFromCstr("null", -1); }
};
PB_DEFINE_CLASS(PbBoxedNull, pbBoxedNull, PB_BOXED_NULL);

struct PbBoxedBool : pb::Object<PbBoxedBool> {
    bool value;

    int64_t compare(const PbBoxedBool& other) const { return pb::compare(value, other.value); }
    PB_NEW(PbString) toString() const { return pbFormatEncodeBool(value, 0, 0); }
};
PB_DEFINE_CLASS(PbBoxedBool, pbBoxedBool, PB_BOXED_BOOL);

struct PbBoxedInt : pb::Object<PbBoxedInt> {
    int64_t value;

    int64_t compare(const PbBoxedInt& other) const { return pb::compare(value, other.value); }
    PB_NEW(PbString) toString() const { return pbFormatEncodeInt(value, 10, 0, 0); }
};
PB_DEFINE_CLASS(PbBoxedInt, pbBoxedInt, PB_BOXED_INT);

struct PbBoxedReal : pb::Object<PbBoxedReal> {
    double value;

    // Leaves the order of doubles to pbRealCompare, where the other boxes use pb::compare.
    int64_t compare(const PbBoxedReal& other) const { return pbRealCompare(value, other.value); }
    PB_NEW(PbString) toString() const { return pbFormatEncodeReal(value, 10, 0, -1, 0); }
};
PB_DEFINE_CLASS(PbBoxedReal, pbBoxedReal, PB_BOXED_REAL);

// Carries nothing but its identity as an object, and defines neither an order nor a text of its
// own.
struct PbBoxedUnique : pb::Object<PbBoxedUnique> {};
PB_DEFINE_CLASS(PbBoxedUnique, pbBoxedUnique, PB_BOXED_UNIQUE);

struct Pb___BoxedPointer : pb::Object<Pb___BoxedPointer> {
    void* value;
    void (*freeFunc)(void* value);

    ~Pb___BoxedPointer() {
        // With a null freeFunc the box does not own the value. Otherwise the function runs when
        // the box is destroyed, even for a null value.
        if (freeFunc) {
            freeFunc(value);
        }
    }

    int64_t compare(const Pb___BoxedPointer& other) const {
        // Compares addresses as integers, since < on pointers to unrelated objects has no
        // specified result.
        return pb::compare(reinterpret_cast<uintptr_t>(value), reinterpret_cast<uintptr_t>(other.value));
    }
};
PB_DEFINE_CLASS(Pb___BoxedPointer, pb___BoxedPointer, PB___BOXED_POINTER);

namespace {

// Empty until the startup functions run; constinit rules out initialisation code at load time.
constinit pb::Global<PbBoxedNull> globalNull;
constinit pb::Global<PbBoxedBool> globalTrue;
constinit pb::Global<PbBoxedBool> globalFalse;

}  // namespace

void pb___BoxedNullStartup() {
    globalNull = pb::make<PbBoxedNull>();
}

void pb___BoxedNullShutdown() {
    globalNull = nullptr;
}

void pb___BoxedBoolStartup() {
    globalTrue = pb::make<PbBoxedBool>(true);
    globalFalse = pb::make<PbBoxedBool>(false);
}

void pb___BoxedBoolShutdown() {
    // Shutdown needs a startup before it, and a second shutdown in a row fails here.
    PB_ASSERT(globalTrue);
    PB_ASSERT(globalFalse);
    globalTrue = nullptr;
    globalFalse = nullptr;
}

PB_NEW(PbBoxedNull) pbBoxedNullCreate() {
    return globalNull.get();
}

PB_NEW(PbBoxedBool) pbBoxedBoolCreate(bool value) {
    // Equal values share one object, so this is for use between startup and shutdown.
    return value ? globalTrue.get() : globalFalse.get();
}

bool pbBoxedBoolValue(PbBoxedBool* bbl) {
    PB_ASSERT(bbl);
    return bbl->value;
}

PB_NEW(PbBoxedInt) pbBoxedIntCreate(int64_t value) {
    return pb::make<PbBoxedInt>(value);
}

int64_t pbBoxedIntValue(PbBoxedInt* bi) {
    PB_ASSERT(bi);
    return bi->value;
}

PB_NEW(PbBoxedReal) pbBoxedRealCreate(double value) {
    return pb::make<PbBoxedReal>(value);
}

double pbBoxedRealValue(PbBoxedReal* br) {
    PB_ASSERT(br);
    return br->value;
}

PB_NEW(PbBoxedUnique) pbBoxedUniqueCreate() {
    return pb::make<PbBoxedUnique>();
}

PB_NEW(Pb___BoxedPointer) pb___BoxedPointerCreate(void* value, void (*freeFunc)(void* value)) {
    return pb::make<Pb___BoxedPointer>(value, freeFunc);
}

void* pb___BoxedPointerValue(Pb___BoxedPointer* bptr) {
    PB_ASSERT(bptr);
    return bptr->value;
}
