/*
 * Keeps the header of a stored document: a type and module version, optional info and an optional
 * encoding. Type and version live in an inner PbHeader, to which most functions forward through
 * one of the two frameOf overloads, the first for reading and the second for writing. Info and
 * encoding are fields of their own and enter a PbHeader's store only on encoding, from which
 * decoding takes them back.
 */
#include <pb/pb_store_header.h>

#include <pb/pb_store_encoding.h>
#include <pb/cxx/options.hpp>
#include <pb/cxx/store.hpp>

struct PbStoreHeader : pb::Object<PbStoreHeader> {
    Ref<PbHeader> frame;  ///< Holds the type and the module version. Its store is not used.
    // Null when the header has no info; the encoder then writes no "info" entry.
    Ref<PbHeaderInfo> info;
    // -1 stands for no encoding.
    int64_t encoding = -1;
};
PB_DEFINE_CLASS(PbStoreHeader, pbStoreHeader, PB_STORE_HEADER);

namespace {

// For reads. The pointer is borrowed from the header, which must outlive its use.
PbHeader* frameOf(PbStoreHeader* header) {
    PB_ASSERT(header);
    return header->frame;
}

// For writes. The header is unshared first, so the slot returned belongs to a header that no other
// holder sees changing; taking the slot from the header as passed in would let a setter alter
// shared copies.
PbHeader** frameOf(PbStoreHeader** header) {
    return pb::unshare(header).frame.slot();
}

}  // namespace

// Only the frame is given, so info stays null and encoding stays -1.
PB_NEW(PbStoreHeader) pbStoreHeaderCreate(PbString* type) {
    return pb::make<PbStoreHeader>(pbHeaderCreate(type));
}

PB_NEW(PbStoreHeader) pbStoreHeaderCreateFrom(PbStoreHeader* source) {
    return pb::copy(source);
}

PB_NEW(PbStoreHeader) pbStoreHeaderCreateFromSort(PbSort* sort, bool withVersion) {
    return pb::make<PbStoreHeader>(pbHeaderCreateFromSort(sort, withVersion));
}

PB_NEW(PbString) pbStoreHeaderType(PbStoreHeader* header) {
    return pbHeaderType(frameOf(header));
}

void pbStoreHeaderSetType(PbStoreHeader** header, PbString* type) {
    pbHeaderSetType(frameOf(header), type);
}

void pbStoreHeaderSetTypeFromSort(PbStoreHeader** header, PbSort* sort, bool withVersion) {
    pbHeaderSetTypeFromSort(frameOf(header), sort, withVersion);
}

bool pbStoreHeaderIsType(PbStoreHeader* header, PbString* type) {
    return pbHeaderIsType(frameOf(header), type);
}

bool pbStoreHeaderIsTypeSort(PbStoreHeader* header, PbSort* sort) {
    return pbHeaderIsTypeSort(frameOf(header), sort);
}

PB_NEW(PbModuleVersion) pbStoreHeaderModuleVersion(PbStoreHeader* header) {
    return pbHeaderModuleVersion(frameOf(header));
}

bool pbStoreHeaderHasModuleVersion(PbStoreHeader* header) {
    return pbHeaderHasModuleVersion(frameOf(header));
}

void pbStoreHeaderSetModuleVersion(PbStoreHeader** header, PbModuleVersion* version) {
    pbHeaderSetModuleVersion(frameOf(header), version);
}

void pbStoreHeaderDelModuleVersion(PbStoreHeader** header) {
    pbHeaderDelModuleVersion(frameOf(header));
}

void pbStoreHeaderUpdateModuleVersionFromSort(PbStoreHeader** header, PbSort* sort) {
    pbHeaderUpdateModuleVersionFromSort(frameOf(header), sort);
}

PB_DEFINE_OPTIONAL(
    PbStoreHeader,
    pbStoreHeaderInfo,
    pbStoreHeaderSetInfo,
    pbStoreHeaderHasInfo,
    pbStoreHeaderDelInfo,
    info);

void pbStoreHeaderGenerateInfo(PbStoreHeader** header) {
    pb::unshare(header).info = pbHeaderInfoGenerate();
}

int64_t pbStoreHeaderEncoding(PbStoreHeader* header) {
    PB_ASSERT(header);
    return header->encoding;
}

bool pbStoreHeaderHasEncoding(PbStoreHeader* header) {
    return pbStoreHeaderEncoding(header) != -1;
}

void pbStoreHeaderSetEncoding(PbStoreHeader** header, int64_t encoding) {
    PB_ASSERT_AS(PB_STORE_ENCODING_OK(encoding), "PB_STORE_ENCODING_OK( encoding )");
    pb::unshare(header).encoding = encoding;
}

void pbStoreHeaderDelEncoding(PbStoreHeader** header) {
    // Writes the sentinel directly, as the setter accepts only what PB_STORE_ENCODING_OK lets
    // through.
    pb::unshare(header).encoding = -1;
}

PB_NEW(PbHeader) pbStoreHeaderEncodeToHeader(PbStoreHeader* header) {
    // A reference of its own, so the slot passed to pbHeaderSetStore below is this local one and
    // the pointer in `header` stays as it is.
    Ref<PbHeader> frame = frameOf(header);
    Ref store = pbStoreCreate();
    if (header->info) {
        pb::put(store, "info", pbHeaderInfoStore(header->info));
    }
    if (pbStoreHeaderHasEncoding(header)) {
        // Stored by name, not by number; decoding maps the name back.
        pb::put(store, "encoding", pbStoreEncodingToString(header->encoding));
    }
    pbHeaderSetStore(frame.slot(), store);
    return frame;
}

PB_NEW(PbStoreHeader) pbStoreHeaderTryDecodeFromHeader(PbHeader* frame) {
    const Ref store = pbHeaderStore(frame);
    const Ref encodingName = pb::readText(store, "encoding");
    // A missing name and an unknown name both end as -1, so the name itself is tested next:
    // missing means a header without encoding, unknown makes the whole decode fail with null.
    const int64_t encoding = encodingName ? pbStoreEncodingFromString(encodingName) : -1;
    if (encodingName && encoding == -1) {
        return nullptr;
    }
    const Ref info = pb::readStore(store, "info");
    // Info is treated more leniently than the encoding: if restoring it gives null, the header is
    // still made, just without info.
    return pb::make<PbStoreHeader>(frame, info ? pbHeaderInfoTryRestore(info) : nullptr, encoding);
}
