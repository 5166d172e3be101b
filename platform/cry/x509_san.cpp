#include <cry/cry_x509_san.h>

#include <pb/pb_buffer.h>
#include <pb/pb_vector.h>
#include <pb/cxx/object.hpp>

/// Exactly one of the two is there.
struct CryX509San : pb::Object<CryX509San> {
    Ref<PbString> dnsName;
    Ref<PbBuffer> ipAddress;

    int64_t compare(const CryX509San& other) const {
        return pb::compareBy(*this, other, &CryX509San::dnsName, &CryX509San::ipAddress);
    }
};
PB_DEFINE_CLASS(CryX509San, cryX509San, CRY_X509_SAN);

struct CryX509Sans : pb::Object<CryX509Sans> {
    Ref<PbVector> sans = pbVectorCreate();
};
PB_DEFINE_CLASS(CryX509Sans, cryX509Sans, CRY_X509_SANS);

PB_NEW(CryX509San) cryX509SanCreateDnsName(PbString* name) {
    PB_ASSERT(name);
    return pb::make<CryX509San>(name, nullptr);
}

PB_NEW(CryX509San) cryX509SanCreateIpAddress(PbBuffer* address) {
    PB_ASSERT(address);
    PB_ASSERT_AS(pbBufferLength(address) == 4 || pbBufferLength(address) == 16,
                 "pbBufferLength( address ) == 4 || pbBufferLength( address ) == 16");
    return pb::make<CryX509San>(nullptr, address);
}

PB_NEW(PbString) cryX509SanDnsName(CryX509San* san) {
    PB_ASSERT(san);
    return san->dnsName;
}

PB_NEW(PbBuffer) cryX509SanIpAddress(CryX509San* san) {
    PB_ASSERT(san);
    return san->ipAddress;
}

PB_NEW(CryX509Sans) cryX509SansCreate() {
    return pb::make<CryX509Sans>();
}

void cryX509SansSet(CryX509Sans** sans, CryX509San* san) {
    PB_ASSERT(san);
    Ref<PbVector>& all = pb::unshare(sans).sans;
    if (pbVectorIndexOfObj(all, pb::obj(san), true) < 0) {
        pbVectorAppendObj(all.slot(), pb::obj(san));
    }
}

PB_NEW(PbVector) cryX509SansVector(CryX509Sans* sans) {
    PB_ASSERT(sans);
    return sans->sans;
}
