/*
 * Random UUIDs of version 4, which libuuid generates, orders and prints in lower case.
 */
#include <cry/cry_uuid.h>

#include <pb/cxx/object.hpp>
#include <pb/cxx/string.hpp>

#include <uuid/uuid.h>

struct CryUuid : pb::Object<CryUuid> {
    uuid_t bytes{};

    int64_t compare(const CryUuid& other) const { return pb::compare(uuid_compare(bytes, other.bytes), 0); }

    PB_NEW(PbString) toString() const {
        // UUID_STR_LEN is 37: 36 characters and the NUL that uuid_unparse_lower writes.
        char text[UUID_STR_LEN];
        uuid_unparse_lower(bytes, text);
        return pb::string(text);
    }
};
PB_DEFINE_CLASS(CryUuid, cryUuid, CRY_UUID);

PB_NEW(CryUuid) cryUuidCreate() {
    Ref uuid = pb::make<CryUuid>();
    uuid_generate_random(uuid->bytes);
    return uuid;
}
