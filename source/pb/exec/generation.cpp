#include <pb/pb_generation.h>

#include <pb/pb_int.h>
#include <pb/cxx/object.hpp>
#include <pb/cxx/string.hpp>

#include <atomic>
#include <string>
#include <vector>

#include "runtime/components.hpp"

struct PbGeneration : pb::Object<PbGeneration> {
    Ref<PbGeneration> parent;
    std::vector<int64_t> path;
    std::atomic<int64_t> childGenerationNumber = 0;

    int64_t compare(const PbGeneration& other) const { return pb::compare(path, other.path); }

    PB_NEW(PbString) toString() const {
        std::string text;
        for (const int64_t number : path) {
            text += (text.empty() ? "" : ":") + std::to_string(number);
        }
        return pb::string(text);
    }
};
PB_DEFINE_CLASS(PbGeneration, pbGeneration, PB_GENERATION);

namespace {

constinit pb::State<std::atomic<int64_t>> nextRootNumber;

}  // namespace

PB_DEFINE_COMPONENT(pb___Generation, nextRootNumber);

PB_NEW(PbGeneration) pbGenerationCreate() {
    const int64_t number = (*nextRootNumber)++;
    PB_ASSERT_AS(PB_INT_ADD_OK(number, 1), "PB_INT_ADD_OK( pb___GenerationGenerationNumber, 1 )");
    return pb::make<PbGeneration>(nullptr, std::vector{number});
}

PB_NEW(PbGeneration) pbGenerationCreateWithParent(PbGeneration* parentGeneration) {
    PB_ASSERT(parentGeneration);
    const int64_t number = parentGeneration->childGenerationNumber++;
    PB_ASSERT_AS(PB_INT_ADD_OK(number, 1), "PB_INT_ADD_OK( parentGeneration->childGenerationNumber, 1 )");
    Ref child = pb::make<PbGeneration>(parentGeneration, parentGeneration->path);
    child->path.push_back(number);
    return child;
}

PB_NEW(PbGeneration) pbGenerationParent(PbGeneration* generation) {
    PB_ASSERT(generation);
    return generation->parent;
}

bool pbGenerationHasParent(PbGeneration* generation) {
    PB_ASSERT(generation);
    return generation->parent != nullptr;
}

bool pbGenerationIsParent(PbGeneration* generation, PbGeneration* otherGeneration) {
    PB_ASSERT(generation);
    PB_ASSERT(otherGeneration);
    return otherGeneration->parent == generation;
}

bool pbGenerationIsChild(PbGeneration* generation, PbGeneration* otherGeneration) {
    return pbGenerationIsParent(otherGeneration, generation);
}

bool pbGenerationIsAncestor(PbGeneration* generation, PbGeneration* otherGeneration) {
    PB_ASSERT(generation);
    PB_ASSERT(otherGeneration);
    for (PbGeneration* ancestor = otherGeneration->parent; ancestor; ancestor = ancestor->parent) {
        if (ancestor == generation) {
            return true;
        }
    }
    return false;
}

bool pbGenerationIsDescendant(PbGeneration* generation, PbGeneration* otherGeneration) {
    return pbGenerationIsAncestor(otherGeneration, generation);
}

bool pbGenerationIsYounger(PbGeneration* generation, PbGeneration* otherGeneration) {
    return pbGenerationCompare(generation, otherGeneration) > 0;
}

bool pbGenerationIsOlder(PbGeneration* generation, PbGeneration* otherGeneration) {
    return pbGenerationCompare(generation, otherGeneration) < 0;
}
