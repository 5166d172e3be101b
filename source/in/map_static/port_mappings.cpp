#include <in/in_map_static_tcp_port_mapping.h>
#include <in/in_map_static_udp_port_mapping.h>

#include <pb/cxx/format.hpp>
#include <pb/cxx/options.hpp>
#include <pb/cxx/store.hpp>

namespace {

constexpr int64_t maxOffset = 65535;

template <class Range, auto storeRange, auto tryRestoreRange>
struct PortMapping {
    Ref<Range> portRange;
    int64_t offset = 0;

    static std::optional<PortMapping> restore(PbStore* store) {
        PB_ASSERT(store);
        const Ref portRange = pb::convert(pb::readStore(store, "portRange"), tryRestoreRange);
        const int64_t offset = pb::readInt(store, "offset", -maxOffset, maxOffset).value_or(0);
        return portRange ? std::optional(PortMapping{portRange, offset}) : std::nullopt;
    }

    PB_NEW(PbStore) store() const {
        Ref store = pbStoreCreate();
        pb::put(store, "portRange", storeRange(portRange));
        pb::put(store, "offset", offset);
        return store;
    }

    PB_NEW(PbString) toString() const { return pb::format("%o, offset=%i", portRange, offset); }
};

}  // namespace

#define DEFINE_PORT_MAPPING(Type, prefix, Range, PROTOCOL)                                       \
    PB_NEW(Type) prefix##Create(Range* portRange) {                                              \
        Ref mapping = pb::make<Type>();                                                          \
        prefix##SetPortRange(mapping.slot(), portRange);                                         \
        return mapping;                                                                          \
    }                                                                                            \
    PB_NEW(Type) prefix##CreateFrom(Type* source) {                                              \
        return pb::copy(source);                                                                 \
    }                                                                                            \
    PB_NEW(PbStore) prefix##Store(Type* mapping) {                                               \
        PB_ASSERT(mapping);                                                                      \
        return mapping->store();                                                                 \
    }                                                                                            \
    PB_NEW(Type) prefix##TryRestore(PbStore* store) {                                            \
        const std::optional mapping = Type::restore(store);                                      \
        return mapping ? pb::make<Type>(*mapping) : nullptr;                                     \
    }                                                                                            \
    int64_t prefix##Offset(Type* mapping) {                                                      \
        PB_ASSERT(mapping);                                                                      \
        return mapping->offset;                                                                  \
    }                                                                                            \
    void prefix##SetOffset(Type** mapping, int64_t offset) {                                     \
        PB_ASSERT_AS(offset >= -maxOffset && offset <= maxOffset,                                \
                     "offset == 0 || IN_" #PROTOCOL "_PORT_OK( pbIntAbsSaturating( offset ) )"); \
        pb::unshare(mapping).offset = offset;                                                    \
    }                                                                                            \
    PB_DEFINE_REQUIRED(Type, prefix##PortRange, prefix##SetPortRange, portRange)

struct InMapStaticTcpPortMapping : pb::Object<InMapStaticTcpPortMapping>,
                                   PortMapping<InTcpPortRange, inTcpPortRangeStore, inTcpPortRangeTryRestore> {};
PB_DEFINE_CLASS(InMapStaticTcpPortMapping, inMapStaticTcpPortMapping, IN_MAP_STATIC_TCP_PORT_MAPPING);
DEFINE_PORT_MAPPING(InMapStaticTcpPortMapping, inMapStaticTcpPortMapping, InTcpPortRange, TCP);

struct InMapStaticUdpPortMapping : pb::Object<InMapStaticUdpPortMapping>,
                                   PortMapping<InUdpPortRange, inUdpPortRangeStore, inUdpPortRangeTryRestore> {};
PB_DEFINE_CLASS(InMapStaticUdpPortMapping, inMapStaticUdpPortMapping, IN_MAP_STATIC_UDP_PORT_MAPPING);
DEFINE_PORT_MAPPING(InMapStaticUdpPortMapping, inMapStaticUdpPortMapping, InUdpPortRange, UDP);
