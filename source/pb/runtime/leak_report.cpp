#include "runtime/leak_report.hpp"

#include <pb/pb_obj_log.h>
#include <pb/pb_runtime_target.h>
#include <pb/pb_runtime_version.h>
#include <pb/pb_sort.h>
#include <pb/cxx/string.hpp>
#include <pb/cxx/vector.hpp>

#include <algorithm>
#include <atomic>
#include <vector>

#include "runtime/runtime_print.hpp"

namespace pb {
namespace {

struct Leaks {
    std::vector<std::pair<PbSort*, int64_t>> sorts;   ///< Each with its number of objects.
    std::vector<std::pair<PbObj*, int64_t>> objects;  ///< Each with its number of holders.
};

void printRule() {
    pb___RuntimePrint(string(std::string(90, '-')));
}

void printSorts(const Leaks& leaks) {
    size_t width = 0;
    for (const auto& [sort, objects] : leaks.sorts) {
        width = std::max(width, std::string_view(sort->name).size());
    }
    for (const auto& [sort, objects] : leaks.sorts) {
        print("%~-*s %i", width, pbSortName(sort), objects);
    }
}

void printObjects(const Leaks& leaks, int64_t flags, const char* quote) {
    for (const auto& [object, holders] : leaks.objects) {
        PbSort* sort = pbObjSort(object);
        if (flags & PB_RUNTIME_FLAG_SNAPSHOT_OBJECT_TOSTRING && sort->toStringFunc) {
            print("%~s (%i) %lc%o%lc", pbSortName(sort), holders, quote, object, quote);
        } else {
            print("%~s (%i)", pbSortName(sort), holders);
        }
        if (const Ref log = flags & PB_RUNTIME_FLAG_SNAPSHOT_OBJECT_LOG ? pb___ObjLog(object) : nullptr) {
            for (PbObj* line : elements(log)) {
                print("%1m%o", line);
            }
        }
    }
}

/// `quote` goes around the text of each object.
void printLeaks(const Leaks& leaks, int64_t flags, const char* quote) {
    const bool withSorts = flags & PB_RUNTIME_FLAG_SNAPSHOT_SORT;
    const bool withObjects = flags & PB_RUNTIME_FLAG_SNAPSHOT_OBJECT;
    printRule();
    if (withSorts) {
        printSorts(leaks);
    }
    if (withSorts && withObjects) {
        pb___RuntimePrintCstr("", 0);
    }
    if (withObjects) {
        printObjects(leaks, flags, quote);
    }
}

}  // namespace

void printSnapshotHeader() {
    printRule();
    print("Product   : %lc", pb___RuntimeVersionProductNameCstr());
    print("Friendly  : %lc", pb___RuntimeVersionProductFriendlyNameCstr());
    print("Version   : %~s", pbRuntimeVersionProductVersion());
    print("OS        : %~s", pbRuntimeOsFriendlyName(pbRuntimeOs()));
    print("Hardware  : %~s", pbRuntimeHardwareFriendlyName(pbRuntimeHardware()));
    print("Variant   : %~s", pbRuntimeVariantFriendlyName(pbRuntimeVariant()));
    print("Build Time: %lc", pb___RuntimeVersionProductBuildTimeCstr());
}

void printModuleLeaks(PbModule* module) {
    Leaks leaks;
    for (PbSort* sort : elements<PbSort>(pbModuleSnapshotSorts(module))) {
        leaks.sorts.emplace_back(sort, pbSortObjects(sort));
    }
    // The snapshot keeps the objects alive while they are printed, and is not one of the holders to report.
    const Ref snapshot = pbModuleSnapshotObjects(module);
    for (PbObj* object : elements(snapshot)) {
        leaks.objects.emplace_back(object, std::atomic_ref(object->retainCount) - 1);
    }
    printLeaks(leaks, pbRuntimeFlags(), "");
}

void printFinalLeaks(int64_t flags) {
    Leaks leaks;
    for (PbSort* sort = pbModule()->sortsFirst; sort; sort = sort->sortsNext) {
        int64_t objects = 0;
        for (PbObj* object = sort->objectsFirst; object; object = object->odbNext, ++objects) {
            const int64_t holders = std::atomic_ref(object->retainCount);
            PB_ASSERT_AS(holders != 0, "PB___RETAIN_COUNT_VALUE( obj->retainCount )");
            leaks.objects.emplace_back(object, holders);
        }
        leaks.sorts.emplace_back(sort, objects);
    }
    printLeaks(leaks, flags, "\"");
}

}  // namespace pb
