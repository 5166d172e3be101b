// What the process's environment decides: the environment object itself, and where a product has its directories.

#include <pb/pb_product.h>
#include <pb/pb_runtime.h>
#include <pb/pb_runtime_paths.h>
#include <pb/pb_runtime_validate.h>
#include <pb/pb_vector.h>
#include <pb/cxx/format.hpp>
#include <pb/cxx/string.hpp>

#include <unistd.h>

#include "io/path_trust.hpp"
#include "runtime/components.hpp"

namespace {

constinit pb::Global<PbEnvironment> environment;
constinit pb::Global<PbRuntimePaths> ownPaths;

Ref<PbEnvironment> captureEnvironment() {
    Ref entries = pbVectorCreate();
    for (char** entry = environ; entry && *entry; ++entry) {
        pbVectorAppendStringCstr(entries.slot(), *entry, -1);
    }
    return pbEnvironmentConvertFromStringVector(entries);
}

/// Null stays null. A directory that cannot be created is part of the layout all the same.
Ref<PbPath> subdirectory(Ref<PbPath> path, PbString* name, bool create) {
    if (path) {
        pbPathAppendComponentDirectory(path.slot(), name);
        if (create) {
            pb::createDirectoryThroughTrustedLinks(path);
        }
    }
    return path;
}

/// Works out the directories of one product. Each is what its variable says, if that is set, or else its default.
class Layout {
public:
    Layout(int64_t flags, PbString* productName) : flags_(flags), productName_(productName) {}

    Ref<PbRuntimePaths> compute() {
        const Ref install = pbPathUnixTryDecode(pb::format("/opt/drevisk/%s/", productName_));
        set(PB_RUNTIME_PATH_INSTALL, install);

        const Ref movedProduct = fromVariable("PRODUCT");
        const Ref product = movedProduct ? movedProduct : install;
        set(PB_RUNTIME_PATH_PRODUCT, product);
        setBelow(PB_RUNTIME_PATH_PRODUCT_BIN, product, "bin", false);
        setBelow(PB_RUNTIME_PATH_PRODUCT_RES, product, "res", false);

        const Ref movedData = fromVariable("DATA");
        const Ref data = movedData ? movedData : defaultData();
        set(PB_RUNTIME_PATH_DATA, data);
        setBelow(PB_RUNTIME_PATH_DATA_STORAGE, data, "storage", isOwn());
        setBelow(PB_RUNTIME_PATH_DATA_TRACE, data, "trace", isOwn());
        setBelow(PB_RUNTIME_PATH_DATA_ABORT, data, "abort", isOwn());
        setBelow(PB_RUNTIME_PATH_DATA_TEMP, data, "temp", isOwn());
        return paths_;
    }

private:
    bool isOwn() const { return pbStringEqualsCstr(productName_, PB_PRODUCT_NAME, -1); }

    /// The environment does not mind the case of a name.
    Ref<PbPath> fromVariable(const char* kindName) const {
        const Ref value = pbEnvironmentVariable(environment, pb::format("QX_%s_%lc_PATH", productName_, kindName));
        Ref path = value ? pbPathUnixTryDecode(value) : nullptr;
        if (path) {
            pbPathSetFlags(path.slot(), pbPathFlags(path) | PB_PATH_FLAG_DIRECTORY);
        }
        return path;
    }

    Ref<PbPath> defaultData() const {
        if (flags_ & PB_RUNTIME_FLAG_SYSTEM) {
            return pbPathUnixTryDecode(pb::format("/var/opt/drevisk/%s/", productName_));
        }
        // Without a home, a process run as root would keep its data in the root directory.
        const Ref home = pbEnvironmentVariableCstr(environment, "HOME", -1);
        if (!home || pbStringLength(home) == 0) {
            return nullptr;
        }
        Ref path = pbPathUnixTryDecode(pb::format("%s/", home));
        for (const Ref<PbString>& level : {pb::string(".opt"), pb::string("drevisk"), productName_}) {
            path = subdirectory(path, level, isOwn());
        }
        return path;
    }

    void set(int64_t kind, PbPath* directory) {
        if (directory) {
            pbRuntimePathsSetPath(paths_.slot(), kind, directory);
        }
    }

    void setBelow(int64_t kind, PbPath* parent, const char* name, bool create) {
        const Ref moved = fromVariable(name);
        set(kind, moved ? moved : subdirectory(parent, pb::string(name), create));
    }

    int64_t flags_;
    Ref<PbString> productName_;
    Ref<PbRuntimePaths> paths_ = pbRuntimePathsCreate();
};

}  // namespace

void pb___RuntimePlatformStartup() {
    environment = captureEnvironment();
    ownPaths = pb___RuntimePathsForProduct(pbRuntimeFlags(), pb::string(PB_PRODUCT_NAME));
}

void pb___RuntimePlatformShutdown() {
    ownPaths = nullptr;
    environment = nullptr;
}

PB_NEW(PbEnvironment) pbRuntimeEnvironment() {
    PB_ASSERT_AS(environment, "pb___RuntimeEnvironment");
    return environment.get();
}

PB_NEW(PbRuntimePaths) pbRuntimePaths() {
    PB_ASSERT_AS(ownPaths, "pb___RuntimePaths");
    return ownPaths.get();
}

PB_NEW(PbRuntimePaths) pb___RuntimePathsForProduct(int64_t flags, PbString* productName) {
    PB_ASSERT_AS(pbRuntimeValidateProductName(productName), "pbRuntimeValidateProductName( productName )");
    if (flags & PB_RUNTIME_FLAG_MINIMAL) {
        return pbRuntimePathsCreate();
    }
    return Layout(flags, productName).compute();
}
