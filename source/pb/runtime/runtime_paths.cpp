/*
 * Keeps one optional directory for each kind of runtime path, in an object that can be saved to a
 * store and read back. The kind is an index into the object's array, and one table of names gives
 * the array its size, the string conversions their words and the stored entries their addresses.
 * Setting a path asserts that the input is right, while restoring skips the entries it can't use.
 */
#include <pb/pb_runtime_paths.h>

#include <pb/pb_path.h>
#include <pb/cxx/names.hpp>
#include <pb/cxx/object.hpp>
#include <pb/cxx/store.hpp>

#include <array>

#include "runtime/components.hpp"

namespace {

// The values have to run from 0 to 8 without a gap, since they index an array with as many slots
// as there are rows here.
constexpr pb::Name kindNames[] = {
    PB_NAME(PB_RUNTIME_PATH_INSTALL),     PB_NAME(PB_RUNTIME_PATH_PRODUCT),    PB_NAME(PB_RUNTIME_PATH_PRODUCT_BIN),
    PB_NAME(PB_RUNTIME_PATH_PRODUCT_RES), PB_NAME(PB_RUNTIME_PATH_DATA),       PB_NAME(PB_RUNTIME_PATH_DATA_STORAGE),
    PB_NAME(PB_RUNTIME_PATH_DATA_TRACE),  PB_NAME(PB_RUNTIME_PATH_DATA_ABORT), PB_NAME(PB_RUNTIME_PATH_DATA_TEMP),
};
constinit pb::EnumTable kinds{kindNames};

int64_t checked(int64_t kind) {
    PB_ASSERT_AS(PB_RUNTIME_PATH_OK(kind), "PB_RUNTIME_PATH_OK( rtp )");
    return kind;
}

bool isDirectory(PbPath* path) {
    return pbPathFlags(path) & PB_PATH_FLAG_DIRECTORY;
}

}  // namespace

PB_DEFINE_COMPONENT(pb___RuntimePath, kinds);

PB_DEFINE_CHECKED_NAMES(
    pbRuntimePathFromString,
    pbRuntimePathToString,
    kinds,
    PB_RUNTIME_PATH_OK,
    "PB_RUNTIME_PATH_OK( rtp )");

struct PbRuntimePaths : pb::Object<PbRuntimePaths> {
    // A null slot means that no directory is set for that kind.
    std::array<Ref<PbPath>, std::size(kindNames)> directories;
};
PB_DEFINE_CLASS(PbRuntimePaths, pbRuntimePaths, PB_RUNTIME_PATHS);

PB_DEFINE_CREATE(PbRuntimePaths, pbRuntimePathsCreate, pbRuntimePathsCreateFrom);

PB_NEW(PbPath) pbRuntimePathsPath(PbRuntimePaths* paths, int64_t kind) {
    PB_ASSERT(paths);
    return paths->directories[checked(kind)];
}

bool pbRuntimePathsHasPath(PbRuntimePaths* paths, int64_t kind) {
    PB_ASSERT(paths);
    return paths->directories[checked(kind)] != nullptr;
}

void pbRuntimePathsSetPath(PbRuntimePaths** paths, int64_t kind, PbPath* path) {
    PB_ASSERT(path);
    PB_ASSERT_AS(isDirectory(path), "pbPathFlags( path ) & PB_PATH_FLAG_DIRECTORY");
    pb::unshare(paths).directories[checked(kind)] = path;
}

void pbRuntimePathsDelPath(PbRuntimePaths** paths, int64_t kind) {
    pb::unshare(paths).directories[checked(kind)] = nullptr;
}

PB_NEW(PbStore) pbRuntimePathsStore(PbRuntimePaths* paths) {
    PB_ASSERT(paths);
    Ref store = pbStoreCreate();
    for (const auto& [name, kind] : kindNames) {
        // Unset kinds get no entry, and restoring leaves their slots null.
        if (PbPath* directory = paths->directories[kind]) {
            pb::put(store, name, pbPathTryEncode(directory));
        }
    }
    return store;
}

PB_NEW(PbRuntimePaths) pbRuntimePathsRestore(PbStore* store) {
    PB_ASSERT(store);
    Ref paths = pbRuntimePathsCreate();
    for (const pb::StoreEntry& entry : pb::entries(store)) {
        const int64_t kind = pbRuntimePathFromString(entry.address);
        const Ref path = entry.value ? pbPathTryDecode(entry.value) : nullptr;
        // The range check comes before the index is used. Paths that are not directories are
        // dropped, so the rule of pbRuntimePathsSetPath holds here too.
        if (PB_RUNTIME_PATH_OK(kind) && path && isDirectory(path)) {
            paths->directories[kind] = path;
        }
    }
    return paths;
}
