#include <vxa_admin/vxa_admin_rexec_read_result.h>

#include <pb/pb_string.h>
#include <pb/cxx/options.hpp>
#include <pb/cxx/store.hpp>
#include <pb/cxx/vector.hpp>

struct VxaAdminRexecReadResult : pb::Object<VxaAdminRexecReadResult> {
    Ref<PbVector> output = nullptr;
    std::optional<int64_t> exitValue = std::nullopt;
};
PB_DEFINE_CLASS(VxaAdminRexecReadResult, vxaAdminRexecReadResult, VXA_ADMIN_REXEC_READ_RESULT);

PB_DEFINE_OPTIONAL(
    VxaAdminRexecReadResult,
    vxaAdminRexecReadResultOutput,
    vxaAdminRexecReadResultSetOutput,
    vxaAdminRexecReadResultHasOutput,
    vxaAdminRexecReadResultDelOutput,
    output);

PB_DEFINE_CREATE(VxaAdminRexecReadResult, vxaAdminRexecReadResultCreate, vxaAdminRexecReadResultCreateFrom);

PB_NEW(VxaAdminRexecReadResult) vxaAdminRexecReadResultCreateFromOutput(PbVector* lines) {
    PB_ASSERT(lines);
    return pb::make<VxaAdminRexecReadResult>(lines);
}

PB_NEW(VxaAdminRexecReadResult) vxaAdminRexecReadResultCreateFromExitValue(int64_t value) {
    return pb::make<VxaAdminRexecReadResult>(nullptr, value);
}

PB_NEW(PbStore) vxaAdminRexecReadResultStore(VxaAdminRexecReadResult* result) {
    PB_ASSERT(result);
    Ref store = pbStoreCreate();
    if (const int64_t count = result->output ? pbVectorLength(result->output) : 0; count > 0) {
        Ref list = pbStoreCreate();
        for (int64_t index = 0; PbString * line : pb::elements<PbString>(result->output)) {
            pbStoreSetValueFormatCstr(list.slot(), "%.*A", -1, line, count - 1, index++);
        }
        pb::put(store, "output", list);
    }
    pb::put(store, "exitValue", result->exitValue);
    return store;
}

PB_NEW(VxaAdminRexecReadResult) vxaAdminRexecReadResultRestore(PbStore* store) {
    PB_ASSERT(store);
    Ref<PbVector> lines;
    if (const Ref list = pb::readStore(store, "output"); list && pbStoreLength(list) > 0) {
        lines = pbVectorCreate();
        for (const pb::StoreEntry& entry : pb::entries(list)) {
            if (entry.value) {
                pbVectorAppendString(lines.slot(), entry.value);
            }
        }
    }
    return pb::make<VxaAdminRexecReadResult>(lines, pb::readInt(store, "exitValue"));
}

int64_t vxaAdminRexecReadResultExitValue(VxaAdminRexecReadResult* result) {
    PB_ASSERT(result);
    return result->exitValue.value_or(0);
}

bool vxaAdminRexecReadResultHasExitValue(VxaAdminRexecReadResult* result) {
    PB_ASSERT(result);
    return result->exitValue.has_value();
}

void vxaAdminRexecReadResultSetExitValue(VxaAdminRexecReadResult** result, int64_t value) {
    pb::unshare(result).exitValue = value;
}

void vxaAdminRexecReadResultDelExitValue(VxaAdminRexecReadResult** result) {
    pb::unshare(result).exitValue.reset();
}
