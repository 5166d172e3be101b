#include <vxa_admin/vxa_admin_temporary_in_address_options.h>

#include <pb/cxx/options.hpp>
#include <pb/cxx/store.hpp>

struct VxaAdminTemporaryInAddressOptions : pb::Object<VxaAdminTemporaryInAddressOptions> {
    Ref<PbString> iface;
    Ref<InAddress> ina;
    int64_t addressMatchingBits;

    int64_t compare(const VxaAdminTemporaryInAddressOptions& other) const {
        return pb::compareBy(*this, other, &VxaAdminTemporaryInAddressOptions::iface,
                             &VxaAdminTemporaryInAddressOptions::ina);
    }
};
PB_DEFINE_CLASS(VxaAdminTemporaryInAddressOptions, vxaAdminTemporaryInAddressOptions,
                VXA_ADMIN_TEMPORARY_IN_ADDRESS_OPTIONS);

PB_DEFINE_REQUIRED(
    VxaAdminTemporaryInAddressOptions,
    vxaAdminTemporaryInAddressOptionsInterface,
    vxaAdminTemporaryInAddressOptionsSetInterface,
    iface);
PB_DEFINE_REQUIRED(
    VxaAdminTemporaryInAddressOptions,
    vxaAdminTemporaryInAddressOptionsAddress,
    vxaAdminTemporaryInAddressOptionsSetAddress,
    ina);

bool vxaAdmin___TemporaryInAddressMatchingBitsOk(InAddress* ina, int64_t addressMatchingBits) {
    PB_ASSERT(ina);
    return addressMatchingBits >= 0 && addressMatchingBits <= (inAddressIsV4(ina) ? 32 : 64);
}

PB_NEW(VxaAdminTemporaryInAddressOptions) vxaAdminTemporaryInAddressOptionsCreate(PbString* iface, InAddress* ina,
                                                                                  int64_t addressMatchingBits) {
    PB_ASSERT(iface);
    PB_ASSERT_AS(vxaAdmin___TemporaryInAddressMatchingBitsOk(ina, addressMatchingBits),
                 "vxaAdmin___TemporaryInAddressMatchingBitsOk( ina, addressMatchingBits )");
    return pb::make<VxaAdminTemporaryInAddressOptions>(iface, ina, addressMatchingBits);
}

PB_NEW(VxaAdminTemporaryInAddressOptions) vxaAdminTemporaryInAddressOptionsCreateFrom(
    VxaAdminTemporaryInAddressOptions* source) {
    return pb::copy(source);
}

PB_NEW(PbStore) vxaAdminTemporaryInAddressOptionsStore(VxaAdminTemporaryInAddressOptions* options) {
    PB_ASSERT(options);
    Ref store = pbStoreCreate();
    pb::put(store, "interface", options->iface);
    pb::put(store, "address", inAddressToString(options->ina));
    pb::put(store, "addressMatchingBits", options->addressMatchingBits);
    return store;
}

PB_NEW(VxaAdminTemporaryInAddressOptions) vxaAdminTemporaryInAddressOptionsTryRestore(PbStore* store) {
    PB_ASSERT(store);
    const Ref iface = pb::readText(store, "interface");
    const Ref ina = pb::convert(pb::readText(store, "address"), inAddressTryCreateFromString);
    const std::optional bits = pb::readInt(store, "addressMatchingBits");
    const bool valid = iface && ina && bits && vxaAdmin___TemporaryInAddressMatchingBitsOk(ina, *bits);
    return valid ? vxaAdminTemporaryInAddressOptionsCreate(iface, ina, *bits) : nullptr;
}

int64_t vxaAdminTemporaryInAddressOptionsMatchingBits(VxaAdminTemporaryInAddressOptions* options) {
    PB_ASSERT(options);
    return options->addressMatchingBits;
}

void vxaAdminTemporaryInAddressOptionsSetMatchingBits(VxaAdminTemporaryInAddressOptions** options,
                                                      int64_t addressMatchingBits) {
    VxaAdminTemporaryInAddressOptions& own = pb::unshare(options);
    PB_ASSERT_AS(vxaAdmin___TemporaryInAddressMatchingBitsOk(own.ina, addressMatchingBits),
                 "vxaAdmin___TemporaryInAddressMatchingBitsOk( own.ina, addressMatchingBits )");
    own.addressMatchingBits = addressMatchingBits;
}
