#include <vxa_admin/vxa_admin_ssh_config.h>

#include <pb/pb_dict.h>
#include <pb/pb_store_forms.h>
#include <pb/cxx/dict.hpp>
#include <pb/cxx/store.hpp>
#include <pb/cxx/vector.hpp>

struct VxaAdminSshConfig : pb::Object<VxaAdminSshConfig> {
    Ref<PbDict> addresses = pbDictCreate();  ///< Each is its own key.
};
PB_DEFINE_CLASS(VxaAdminSshConfig, vxaAdminSshConfig, VXA_ADMIN_SSH_CONFIG);

PB_DEFINE_CREATE(VxaAdminSshConfig, vxaAdminSshConfigCreate, vxaAdminSshConfigCreateFrom);

PB_NEW(PbStore) vxaAdminSshConfigStore(VxaAdminSshConfig* config) {
    const int64_t length = vxaAdminSshConfigAddressesLength(config);
    Ref list = pbStoreCreate();
    for (int64_t index = 0; index < length; ++index) {
        const Ref address = vxaAdminSshAddressStore(Ref(vxaAdminSshConfigAddressAt(config, index)));
        pbStoreSetStoreFormatCstr(list.slot(), "%.*A", -1, address, length - 1, index);
    }
    Ref store = pbStoreCreate();
    if (length > 0) {
        pb::put(store, "addresses", list);
    }
    return store;
}

PB_NEW(VxaAdminSshConfig) vxaAdminSshConfigTryRestore(PbStore* store) {
    PB_ASSERT(store);
    pb::DictBuilder addresses;
    for (const pb::StoreEntry& entry : pb::entries(pb::readStore(store, "addresses"))) {
        if (const Ref address = pb::convert(entry.store, vxaAdminSshAddressRestore)) {
            addresses.set(address.obj(), address.obj());
        }
    }
    return pb::make<VxaAdminSshConfig>(addresses.build());
}

PB_NEW(PbVector) vxaAdminSshConfigAddresses(VxaAdminSshConfig* config) {
    PB_ASSERT(config);
    return pbDictKeysVector(config->addresses);
}

void vxaAdminSshConfigSetAddresses(VxaAdminSshConfig** config, PbVector* addresses) {
    PB_ASSERT(addresses);
    pb::unshare(config).addresses = pbDictCreate();
    for (VxaAdminSshAddress* address : pb::elements<VxaAdminSshAddress>(addresses)) {
        vxaAdminSshConfigAddAddress(config, address);
    }
}

int64_t vxaAdminSshConfigAddressesLength(VxaAdminSshConfig* config) {
    PB_ASSERT(config);
    return pbDictLength(config->addresses);
}

PB_NEW(VxaAdminSshAddress) vxaAdminSshConfigAddressAt(VxaAdminSshConfig* config, int64_t index) {
    PB_ASSERT(config);
    return pb::as<VxaAdminSshAddress>(pbDictKeyAt(config->addresses, index));
}

void vxaAdminSshConfigAddAddress(VxaAdminSshConfig** config, VxaAdminSshAddress* address) {
    PB_ASSERT(address);
    pbDictSetObjKey(pb::unshare(config).addresses.slot(), pb::obj(address), pb::obj(address));
}
