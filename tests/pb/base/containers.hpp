/// Helpers for the tests of the containers.
#pragma once

#include <pb/pb_boxed.h>
#include <pb/cxx/string.hpp>
#include <pb/cxx/vector.hpp>

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace test {

using Numbers = std::vector<int64_t>;

inline Ref<PbObj> box(int64_t value) {
    return pbBoxedIntCreate(value);
}

inline int64_t unbox(const Ref<PbObj>& boxed) {
    return pbBoxedIntValue(pbBoxedIntFrom(boxed));
}

inline Ref<PbVector> vectorOf(const Numbers& numbers) {
    Ref vector = pbVectorCreate();
    for (const int64_t number : numbers) {
        pbVectorAppendInt(vector.slot(), number);
    }
    return vector;
}

inline Numbers numbersIn(Ref<PbVector> vector) {
    Numbers numbers;
    for (PbBoxedInt* boxed : pb::elements<PbBoxedInt>(std::move(vector))) {
        numbers.push_back(pbBoxedIntValue(boxed));
    }
    return numbers;
}

inline std::string textOf(const Ref<PbObj>& object) {
    return pb::utf8(Ref(pbObjToString(object)));
}

/// What pbObjCompare should say of two objects with these models.
template <class Model>
int64_t orderOf(const Model& a, const Model& b) {
    return a < b ? -1 : a != b;
}

/// Whether the statistics of a container count a block for items that do not fit in the object, and no more than the
/// room that deletions may leave: on either side three times the items, or the inline room.
inline testing::AssertionResult countsItsStorage(PbObj* container, int64_t items, int64_t itemBytes,
                                                 int64_t inlineItems) {
    const int64_t counted = pb___ObjDbgAllocationSize(container);
    const int64_t least = items > inlineItems ? items * itemBytes : 0;
    if (least <= counted && counted <= (7 * items + 2 * inlineItems) * itemBytes) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << counted << " bytes counted for " << items << " items";
}

/// The same random numbers in every run.
class Dice {
public:
    /// From 0 to `highest`.
    int64_t upTo(int64_t highest) { return std::uniform_int_distribution<int64_t>(0, highest)(engine_); }
    bool oneIn(int64_t chances) { return upTo(chances - 1) == 0; }

private:
    std::mt19937_64 engine_{1};
};

}  // namespace test
