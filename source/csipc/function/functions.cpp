// The functions that answer from the database at once. A request that they leave unanswered fails.

#include <cs/cs_control.h>
#include <cs/cs_object.h>
#include <cs/cs_sort.h>
#include <cs/cs_status.h>
#include <cs/cs_update.h>
#include <pb/pb_module.h>
#include <pb/pb_name.h>
#include <pb/pb_store.h>
#include <ipc/cxx/functions.hpp>

#include "base/components.hpp"
#include "base/decode.hpp"

namespace {

// Turns null into an empty store, so that a name that is known but has nothing to show is still
// answered with a store.
Ref<PbStore> orEmpty(const Ref<PbStore>& store) {
    return store ? store : Ref(pbStoreCreate());
}

// Goes from the status to its items and on to their store. A null at either step ends as an empty
// store.
Ref<PbStore> itemsOf(const Ref<CsStatus>& status) {
    return orEmpty(pb::convert(pb::convert(status, csStatusItems), csStatusItemsStore));
}

void terminateSetDesired(PbObj*, IpcServerRequest* request) {
    const Ref payload = ipc::payloadDecoder(request);
    Ref<PbString> text;
    // The text must be the entire payload; bytes after it leave the request unanswered.
    if (!pbDecoderTryDecodeString(payload, text.slot()) || pbDecoderRemaining(payload) != 0) {
        return;
    }
    const Ref identifier = pbIdentifierTryCreateFromString(text);
    // The response carries no value. It is sent only if the text is an identifier and the database
    // call returns true; otherwise the request is left to fail.
    if (identifier && cs___ControlTerminateDbTerminateSetDesired(identifier)) {
        ipcServerRequestRespond(request, true, nullptr);
    }
}

void moduleConfig(PbObj*, IpcServerRequest* request) {
    const Ref payload = ipc::payloadDecoder(request);
    Ref<PbString> name;
    bool full;
    bool reserved;
    // The order of the tests is the order of the arguments in the payload. The two flags have no
    // initial value, and are read below only because the chain reaches its end after both were
    // decoded.
    if (pbDecoderTryDecodeString(payload, name.slot()) && pbModuleNameOk(name) &&
        pbDecoderTryDecodeBool(payload, &full) && pbDecoderTryDecodeBool(payload, &reserved) &&
        pbDecoderRemaining(payload) == 0) {
        ipc::respond(request, Ref(csModuleConfigByModuleName(name, full, reserved)));
    }
}

void moduleInfo(PbObj*, IpcServerRequest* request) {
    if (const Ref name = csipc::decodeFinalName(ipc::payloadDecoder(request), pbModuleNameOk)) {
        ipc::respond(request, Ref(csModuleInfoByModuleName(name)));
    }
}

void moduleStatus(PbObj*, IpcServerRequest* request) {
    const Ref name = csipc::decodeFinalName(ipc::payloadDecoder(request), pbModuleNameOk);
    // A malformed payload gives a null name, which passes through as a null record. It therefore
    // ends like an unknown module, with no response.
    if (const Ref record = pb::convert(name, cs___ModuleTableRecordByModuleName)) {
        ipc::respond(request, itemsOf(cs___ModuleRecordStatus(record)));
    }
}

void objectStatus(PbObj*, IpcServerRequest* request) {
    const Ref name = csipc::decodeFinalName(ipc::payloadDecoder(request), csObjectRecordNameOk);
    if (const Ref object = pb::convert(name, csObjectTableLookupObjectByName)) {
        // An object that exists but has no status is answered with an empty store, while a bad or
        // unknown name gets no answer.
        ipc::respond(request, itemsOf(csObjectStatus(object)));
    }
}

/// Unlike the others, it lets bytes follow its arguments.
void sortNormalizeConfig(PbObj*, IpcServerRequest* request) {
    const Ref payload = ipc::payloadDecoder(request);
    Ref<PbString> name;
    Ref<PbStore> config;
    bool full = false;
    bool reserved = false;
    const bool valid = pbDecoderTryDecodeString(payload, name.slot()) && pbNameUpperCaseOk(name, true) &&
                       pbDecoderTryDecodeStore(payload, config.slot()) && pbDecoderTryDecodeBool(payload, &full) &&
                       pbDecoderTryDecodeBool(payload, &reserved);
    // The lookup runs only for valid arguments, so a null record stands for a malformed request as
    // well as for an unknown sort. Both are answered with an explicit failure rather than left
    // open.
    const Ref record = valid ? cs___SortTableRecordBySortName(name) : nullptr;
    if (!record) {
        return ipcServerRequestRespond(request, false, nullptr);
    }
    ipc::respond(request, orEmpty(cs___SortRecordNormalizeConfig(record, config, full, reserved)));
}

void updateConfiguration(PbObj*, IpcServerRequest* request) {
    if (Ref update = pb::convert(ipc::payloadStore(request), csUpdateCreate)) {
        // Takes the address of the reference and may put another object there, so the response has
        // to be read from `update` after this call.
        csUpdateTableUpdate(update.slot());
        ipc::respond(request, Ref(csUpdateCurrent(update)));
    }
}

// The names are those that clients put in their requests. A handler may return without responding,
// as the malformed cases above do.
constexpr ipc::Function functions[] = {
    {"csipcControlTerminateSetDesired", terminateSetDesired},
    {"csipcModuleConfig", moduleConfig},
    {"csipcModuleInfo", moduleInfo},
    {"csipcModuleStatus", moduleStatus},
    {"csipcObjectStatus", objectStatus},
    {"csipcSortNormalizeConfig", sortNormalizeConfig},
    {"csipcUpdate", updateConfiguration},
};
constinit ipc::FunctionSet registered{functions};

}  // namespace

PB_DEFINE_COMPONENT(csipc___Functions, registered);
