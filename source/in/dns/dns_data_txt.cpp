/*
 * Keeps the data of a DNS TXT record as a vector of buffers, one for each character string. Every
 * way in, whether a whole vector or a single buffer, passes checkLength first, so the limit on
 * length holds for whatever is stored. Edits unshare the record and then change its vector in
 * place.
 */
#include <in/in_dns_data_txt.h>

#include <pb/pb_buffer.h>
#include <pb/cxx/vector.hpp>

struct InDnsDataTxt : pb::Object<InDnsDataTxt> {
    // Starts as an empty vector rather than null, so a new record can be measured and appended to
    // at once.
    Ref<PbVector> buffers = pbVectorCreate();
};
PB_DEFINE_CLASS(InDnsDataTxt, inDnsDataTxt, IN_DNS_DATA_TXT);

namespace {

// A character string in DNS is preceded by a single length byte, hence 255. Longer data must be
// split by the caller: 300 bytes make, say, buffers of 255 and 45.
void checkLength(PbBuffer* buf) {
    PB_ASSERT_AS(pbBufferLength(buf) <= 255, "pbBufferLength( buf ) <= 255");
}

}  // namespace

PB_DEFINE_CREATE(InDnsDataTxt, inDnsDataTxtCreate, inDnsDataTxtCreateFrom);

int64_t inDnsDataTxtBuffersLength(InDnsDataTxt* txt) {
    PB_ASSERT(txt);
    return pbVectorLength(txt->buffers);
}

PB_NEW(PbVector) inDnsDataTxtBuffersVector(InDnsDataTxt* txt) {
    PB_ASSERT(txt);
    return txt->buffers;
}

void inDnsDataTxtSetBuffersVector(InDnsDataTxt** txt, PbVector* vec) {
    PB_ASSERT_AS(pbVectorContainsOnly(vec, pbBufferSort()), "pbVectorContainsOnly( vec, pbBufferSort() )");
    // Checks all buffers before the record is touched. The element sort is asserted first, since
    // the loop treats each element as a buffer.
    for (PbBuffer* buf : pb::elements<PbBuffer>(vec)) {
        checkLength(buf);
    }
    pb::unshare(txt).buffers = vec;
}

PB_NEW(PbBuffer) inDnsDataTxtBufferAt(InDnsDataTxt* txt, int64_t index) {
    PB_ASSERT(txt);
    return pb::as<PbBuffer>(pbVectorObjAt(txt->buffers, index));
}

void inDnsDataTxtSetBufferAt(InDnsDataTxt** txt, int64_t index, PbBuffer* buf) {
    checkLength(buf);
    // The record is unshared before the slot of its vector is taken; otherwise the edit would go
    // to a record that others may hold.
    pbVectorSetObjAt(pb::unshare(txt).buffers.slot(), index, pb::obj(buf));
}

void inDnsDataTxtDelBufferAt(InDnsDataTxt** txt, int64_t index) {
    pbVectorDelAt(pb::unshare(txt).buffers.slot(), index);
}

void inDnsDataTxtPrependBuffer(InDnsDataTxt** txt, PbBuffer* buf) {
    checkLength(buf);
    pbVectorPrependObj(pb::unshare(txt).buffers.slot(), pb::obj(buf));
}

void inDnsDataTxtAppendBuffer(InDnsDataTxt** txt, PbBuffer* buf) {
    checkLength(buf);
    pbVectorAppendObj(pb::unshare(txt).buffers.slot(), pb::obj(buf));
}

void inDnsDataTxtInsertBuffer(InDnsDataTxt** txt, int64_t index, PbBuffer* buf) {
    checkLength(buf);
    pbVectorInsertObj(pb::unshare(txt).buffers.slot(), index, pb::obj(buf));
}
