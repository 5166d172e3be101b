#include <cs/cs_config_store.h>

#include <cs/cs_object.h>
#include <cs/cs_update.h>
#include <pb/pb_path_file.h>
#include <pb/pb_path_trust.h>
#include <pb/pb_runtime_paths.h>
#include <pb/pb_store_encoding.h>
#include <pb/cxx/message.hpp>
#include <pb/cxx/store.hpp>
#include <pb/cxx/string.hpp>

#include "module_table.hpp"

namespace {

constexpr std::string_view fileType = "CS_CONFIGURATION";

/// It says who may reach the machine, and how, and holds the server's private key.
Ref<PbStore> load(PbPath* path) {
    Ref<PbStoreHeader> header;
    Ref configuration = pb___PathSecretReadStoreStrictly(path, header.slot(), nullptr);
    if (header && (!pbStoreHeaderIsType(header, pb::string(fileType)) || !pbStoreHeaderHasEncoding(header))) {
        return nullptr;
    }
    return configuration;
}

/// "configuration.qxstore" in the data directory; null when the runtime has none.
Ref<PbPath> configurationFile() {
    Ref path = pbRuntimePathsPath(Ref(pbRuntimePaths()), PB_RUNTIME_PATH_DATA);
    if (path) {
        pbPathAppendComponentFilenameCstr(path.slot(), "configuration.qxstore", -1);
    }
    return path;
}

void createObjects(CsUpdate* update, PbMessageSink* out) {
    const Ref objects = csUpdateObjects(update);
    for (int64_t index = 0; index < csUpdateObjectsLength(objects); ++index) {
        const Ref name = csUpdateObjectsNameAt(objects, index);
        const Ref record = csUpdateObjectsObjectAt(objects, index);
        const Ref sortName = csUpdateObjectSortName(record);
        if (!Ref(csObjectTableTryCreateObject(name, sortName, Ref(csUpdateObjectConfig(record))))) {
            pb::warn(out, "%s: cannot create an object of sort %s", name, sortName);
        }
    }
}

}  // namespace

PB_NEW(PbStore) cs___ConfigStoreLoad() {
    const Ref path = configurationFile();
    return path ? cs___ConfigStoreLoadFromFile(path) : nullptr;
}

PB_NEW(PbStore) cs___ConfigStoreLoadFromFile(PbPath* path) {
    return load(path);
}

bool cs___ConfigStoreSave(PbStore* configuration) {
    const Ref path = configurationFile();
    return path && cs___ConfigStoreSaveToFile(configuration, path);
}

bool cs___ConfigStoreSaveToFile(PbStore* configuration, PbPath* path) {
    Ref header = pbStoreHeaderCreate(pb::string(fileType));
    pbStoreHeaderSetEncoding(header.slot(), PB_STORE_ENCODING_STANDARD);
    return pb___PathFileReplace(path, Ref(pbStoreEncode(configuration, header)), 0600);
}

void cs___ConfigStoreApply(PbStore* configuration, PbMessageSink* out) {
    Ref update = csUpdateCreate(configuration);
    csUpdateTableUpdate(update.slot());
    for (const pb::StoreEntry& module : pb::entries(pb::readStore(Ref(csUpdateCurrent(update)), "modules"))) {
        if (const Ref config = pb::readStore(module.store, "config")) {
            cs::setModuleConfig(module.address, config);
        }
    }
    createObjects(update, out);
}
