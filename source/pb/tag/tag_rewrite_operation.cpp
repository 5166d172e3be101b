/*
 * Holds one step of a tag rewrite, a type and the tag it concerns, and converts it to and from a
 * store. Creation goes through the two setters, which assert on a bad type or tag, while restoring
 * checks both values first and gives null for bad data. The type is stored by name, using the same
 * string conversions that callers get.
 */
#include <pb/pb_tag_rewrite_operation.h>

#include <pb/cxx/names.hpp>

#include "runtime/components.hpp"
#include "tag/tag_table.hpp"

struct PbTagRewriteOperation : pb::Object<PbTagRewriteOperation> {
    int64_t type;
    Ref<PbString> tag;

    int64_t compare(const PbTagRewriteOperation& other) const {
        return pb::compareBy(*this, other, &PbTagRewriteOperation::type, &PbTagRewriteOperation::tag);
    }
};
PB_DEFINE_CLASS(PbTagRewriteOperation, pbTagRewriteOperation, PB_TAG_REWRITE_OPERATION);

namespace {

// A new type needs a row here, as the string conversions and with them the stored form work from
// these names.
constexpr pb::Name typeNames[] = {
    PB_NAME(PB_TAG_REWRITE_OPERATION_TYPE_SET),
    PB_NAME(PB_TAG_REWRITE_OPERATION_TYPE_DELETE),
    PB_NAME(PB_TAG_REWRITE_OPERATION_TYPE_PASSTHROUGH),
};
constinit pb::EnumTable types{typeNames};

}  // namespace

PB_DEFINE_COMPONENT(pb___TagRewriteOperationType, types);

PB_DEFINE_CHECKED_NAMES(
    pbTagRewriteOperationTypeFromString,
    pbTagRewriteOperationTypeToString,
    types,
    PB_TAG_REWRITE_OPERATION_TYPE_OK,
    "PB_TAG_REWRITE_OPERATION_TYPE_OK( type )");

PB_NEW(PbTagRewriteOperation) pbTagRewriteOperationCreate(int64_t type, PbString* tag) {
    Ref operation = pb::make<PbTagRewriteOperation>();
    // The setters do the validation, so creation has no checks of its own.
    pbTagRewriteOperationSetType(operation.slot(), type);
    pbTagRewriteOperationSetTag(operation.slot(), tag);
    return operation;
}

PB_NEW(PbTagRewriteOperation) pbTagRewriteOperationCreateFrom(PbTagRewriteOperation* source) {
    return pb::copy(source);
}

int64_t pbTagRewriteOperationType(PbTagRewriteOperation* operation) {
    PB_ASSERT(operation);
    return operation->type;
}

void pbTagRewriteOperationSetType(PbTagRewriteOperation** operation, int64_t type) {
    PB_ASSERT_AS(PB_TAG_REWRITE_OPERATION_TYPE_OK(type), "PB_TAG_REWRITE_OPERATION_TYPE_OK( type )");
    pb::unshare(operation).type = type;
}

PB_NEW(PbString) pbTagRewriteOperationTag(PbTagRewriteOperation* operation) {
    PB_ASSERT(operation);
    return operation->tag;
}

void pbTagRewriteOperationSetTag(PbTagRewriteOperation** operation, PbString* tag) {
    pb::unshare(operation).tag = pb::checkedTag(tag);
}

PB_NEW(PbStore) pbTagRewriteOperationStore(PbTagRewriteOperation* operation) {
    Ref store = pbStoreCreate();
    pb::put(store, "type", pbTagRewriteOperationTypeToString(pbTagRewriteOperationType(operation)));
    // The field can be read directly, as the type getter above has already asserted that the
    // operation is not null.
    pb::put(store, "tag", operation->tag);
    return store;
}

PB_NEW(PbTagRewriteOperation) pbTagRewriteOperationTryRestore(PbStore* store) {
    const Ref tag = pb::readTag(store);
    const std::optional type = pb::readEnum(store, "type", pbTagRewriteOperationTypeFromString);
    // Both must be present before creating, since the setters assert. An unknown type name or a
    // malformed tag yields null, and pb::restoreTagTable then leaves the entry out.
    return type && tag ? pbTagRewriteOperationCreate(*type, tag) : nullptr;
}
