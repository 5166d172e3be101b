#include <cs/cs_config_store.h>

#include <cs/cs_object.h>
#include <cs/cs_update.h>
#include <pb/pb_location.h>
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

/// Decoding guesses the encoding where no header names one, and a guess never fails: it makes an empty store of a
/// file with a syntax error. A file without a header is therefore held to the standard text.
Ref<PbStoreDecodeResult> decodeStrictly(PbBuffer* content, PbPath* path) {
    Ref start = pbLocationCreateWithPath(path);
    pbLocationSetLine(start.slot(), 1);
    pbLocationSetColumn(start.slot(), 1);
    const Ref result = pbStoreDecode(content, start);
    if (pbStoreDecodeResultIsSuccess(result) && !pbStoreDecodeResultHasHeader(result)) {
        return pbStoreDecodeHeaderless(content, start, PB_STORE_ENCODING_HEADERLESS_STANDARD);
    }
    return result;
}

/// Gives the store, or null and the reason.
Ref<PbStore> load(PbPath* path, Ref<PbMessage>& reason) {
    const auto refuse = [&](PbString* why) {
        reason = pbMessageCreate(PB_MESSAGE_LEVEL_ERROR, nullptr, pb::format("%o: %s", path, why));
        return nullptr;
    };
    // It says who may reach the machine, and how, and holds the server's private key.
    Ref<PbString> distrust;
    const Ref content = pb___PathSecretReadBuffer(path, -1, distrust.slot());
    if (!content) {
        return refuse(distrust);
    }
    const Ref result = decodeStrictly(content, path);
    if (const Ref error = pbStoreDecodeResultError(result)) {
        reason = pbStoreDecodeErrorToMessage(error);
        return nullptr;
    }
    const Ref header = pbStoreDecodeResultHeader(result);
    if (header && !pbStoreHeaderIsType(header, pb::string(fileType))) {
        return refuse(pb::string("is not a configuration file"));
    }
    if (header && !pbStoreHeaderHasEncoding(header)) {
        return refuse(pb::string("its header names no encoding"));
    }
    return pbStoreDecodeResultStore(result);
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

PB_NEW(PbPath) cs___ConfigStorePath() {
    Ref path = pbRuntimePathsPath(Ref(pbRuntimePaths()), PB_RUNTIME_PATH_DATA);
    if (path) {
        pbPathAppendComponentFilenameCstr(path.slot(), "configuration.qxstore", -1);
    }
    return path;
}

PB_NEW(PbStore) cs___ConfigStoreLoad() {
    const Ref path = cs___ConfigStorePath();
    return path ? cs___ConfigStoreLoadFromFile(path) : nullptr;
}

PB_NEW(PbStore) cs___ConfigStoreLoadFromFile(PbPath* path) {
    Ref<PbMessage> reason;
    return load(path, reason);
}

PB_NEW(PbStore) cs___ConfigStoreLoadReporting(PbPath* path, PbMessageSink* out) {
    Ref<PbMessage> reason;
    Ref configuration = load(path, reason);
    if (reason) {
        pbMessageSinkWriteMessage(out, reason);
    }
    return configuration;
}

bool cs___ConfigStoreSave(PbStore* configuration) {
    const Ref path = cs___ConfigStorePath();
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
