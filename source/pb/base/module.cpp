#include <pb/pb_module.h>

#include <pb/cxx/object.hpp>

#include <cstring>

namespace {

void freeModule(PbObj*) {
    PB_ABORT("module free");
}

int64_t compareModules(PbObj* a, PbObj* b) {
    const int order = std::strcmp(pbModuleFrom(a)->moduleRecord->name, pbModuleFrom(b)->moduleRecord->name);
    PB_ASSERT_WITH_MESSAGE(order != 0 || a == b, "two modules have the same name", nullptr);
    return pb::compare(order, 0);
}

constinit PbSort pb___sort_PB_MODULE =
    PB_SORT_DESCRIPTOR(&pb___module, "PB_MODULE", freeModule, compareModules, nullptr);

}  // namespace

PB_DEFINE_STANDARD_OPERATIONS(PbModule, pbModule, pb___sort_PB_MODULE);
