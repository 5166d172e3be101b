#include <in/in_tcp_address_pair.h>

#include <pb/cxx/format.hpp>
#include <pb/cxx/options.hpp>
#include <pb/cxx/store.hpp>

struct InTcpAddressPair : pb::Object<InTcpAddressPair> {
    Ref<InTcpAddress> localAddress;
    Ref<InTcpAddress> remoteAddress;

    int64_t compare(const InTcpAddressPair& other) const {
        return pb::compareBy(*this, other, &InTcpAddressPair::localAddress, &InTcpAddressPair::remoteAddress);
    }
    PB_NEW(PbString) toString() const { return pb::format("%o -> %o", localAddress, remoteAddress); }
};
PB_DEFINE_CLASS(InTcpAddressPair, inTcpAddressPair, IN_TCP_ADDRESS_PAIR);

PB_DEFINE_REQUIRED(InTcpAddressPair, inTcpAddressPairLocalAddress, inTcpAddressPairSetLocalAddress, localAddress);
PB_DEFINE_REQUIRED(InTcpAddressPair, inTcpAddressPairRemoteAddress, inTcpAddressPairSetRemoteAddress, remoteAddress);

PB_NEW(InTcpAddressPair) inTcpAddressPairCreate(InTcpAddress* localAddress, InTcpAddress* remoteAddress) {
    PB_ASSERT(localAddress);
    PB_ASSERT(remoteAddress);
    return pb::make<InTcpAddressPair>(localAddress, remoteAddress);
}

PB_NEW(InTcpAddressPair) inTcpAddressPairCreateFrom(InTcpAddressPair* source) {
    return pb::copy(source);
}

PB_NEW(PbStore) inTcpAddressPairStore(InTcpAddressPair* pair) {
    PB_ASSERT(pair);
    Ref store = pbStoreCreate();
    pb::put(store, "localAddress", inTcpAddressStore(pair->localAddress));
    pb::put(store, "remoteAddress", inTcpAddressStore(pair->remoteAddress));
    return store;
}

PB_NEW(InTcpAddressPair) inTcpAddressPairTryRestore(PbStore* store) {
    PB_ASSERT(store);
    const Ref local = pb::convert(pb::readStore(store, "localAddress"), inTcpAddressTryRestore);
    const Ref remote = pb::convert(pb::readStore(store, "remoteAddress"), inTcpAddressTryRestore);
    return local && remote ? inTcpAddressPairCreate(local, remote) : nullptr;
}
