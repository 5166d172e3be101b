#include <pb/pb_header.h>

#include <pb/pb_name.h>
#include <pb/pb_store.h>
#include <pb/cxx/options.hpp>

struct PbHeader : pb::Object<PbHeader> {
    Ref<PbString> type;
    Ref<PbModuleVersion> moduleVersion;
    Ref<PbStore> store = pbStoreCreate();
};
PB_DEFINE_CLASS(PbHeader, pbHeader, PB_HEADER);

PB_NEW(PbHeader) pbHeaderCreate(PbString* type) {
    PB_ASSERT_AS(pbNameOk(type, true), "pbNameOk( type, true )");
    return pb::make<PbHeader>(type);
}

PB_NEW(PbHeader) pbHeaderCreateFrom(PbHeader* source) {
    return pb::copy(source);
}

PB_NEW(PbHeader) pbHeaderCreateFromSort(PbSort* sort, bool withVersion) {
    Ref header = pb::make<PbHeader>();
    pbHeaderSetTypeFromSort(header.slot(), sort, withVersion);
    return header;
}

PB_NEW(PbString) pbHeaderType(PbHeader* header) {
    PB_ASSERT(header);
    return header->type;
}

void pbHeaderSetType(PbHeader** header, PbString* type) {
    PB_ASSERT_AS(pbNameOk(type, true), "pbNameOk( type, true )");
    pb::unshare(header).type = type;
}

void pbHeaderSetTypeFromSort(PbHeader** header, PbSort* sort, bool withVersion) {
    pbHeaderSetType(header, Ref(pbSortName(sort)));
    if (withVersion) {
        pbHeaderUpdateModuleVersionFromSort(header, sort);
    }
}

bool pbHeaderIsType(PbHeader* header, PbString* type) {
    PB_ASSERT(header);
    PB_ASSERT_AS(pbNameOk(type, true), "pbNameOk( type, true )");
    return pb::equal(header->type, type);
}

bool pbHeaderIsTypeSort(PbHeader* header, PbSort* sort) {
    return pbHeaderIsType(header, Ref(pbSortName(sort)));
}

PB_DEFINE_OPTIONAL(
    PbHeader,
    pbHeaderModuleVersion,
    pbHeaderSetModuleVersion,
    pbHeaderHasModuleVersion,
    pbHeaderDelModuleVersion,
    moduleVersion);

void pbHeaderUpdateModuleVersionFromSort(PbHeader** header, PbSort* sort) {
    PbModule* module = pbSortModule(sort);
    pb::unshare(header).moduleVersion = module ? pbModuleVersion(module) : nullptr;
}

PB_DEFINE_REQUIRED(PbHeader, pbHeaderStore, pbHeaderSetStore, store);
