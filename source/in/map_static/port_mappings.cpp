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

/// A mapping's creation, which goes through the setter of its port range, its copy and its stored form.
#define DEFINE_PORT_MAPPING(Type, create, createFrom, storeOf, tryRestore, setPortRange, Range) \
    PB_NEW(Type) create(Range* portRange) {                                                     \
        Ref mapping = pb::make<Type>();                                                         \
        setPortRange(mapping.slot(), portRange);                                                \
        return mapping;                                                                         \
    }                                                                                           \
    PB_NEW(Type) createFrom(Type* source) {                                                     \
        return pb::copy(source);                                                                \
    }                                                                                           \
    PB_NEW(PbStore) storeOf(Type* mapping) {                                                    \
        PB_ASSERT(mapping);                                                                     \
        return mapping->store();                                                                \
    }                                                                                           \
    PB_NEW(Type) tryRestore(PbStore* store) {                                                   \
        const std::optional mapping = Type::restore(store);                                     \
        return mapping ? pb::make<Type>(*mapping) : nullptr;                                    \
    }                                                                                           \
    static_assert(true, "wants a semicolon")

/// A mapping's port range, which is never null, and its offset, whose check is worded as the protocol's.
#define DEFINE_PORT_MAPPING_PARTS(Type, portRangeOf, setPortRange, offsetOf, setOffset, Range, offsetText) \
    PB_NEW(Range) portRangeOf(Type* self) {                                                                \
        PB_ASSERT(self);                                                                                   \
        return self->portRange;                                                                            \
    }                                                                                                      \
    void setPortRange(Type** self, Range* portRange) {                                                     \
        PB_ASSERT(portRange);                                                                              \
        pb::unshare(self).portRange = portRange;                                                           \
    }                                                                                                      \
    int64_t offsetOf(Type* mapping) {                                                                      \
        PB_ASSERT(mapping);                                                                                \
        return mapping->offset;                                                                            \
    }                                                                                                      \
    void setOffset(Type** mapping, int64_t offset) {                                                       \
        PB_ASSERT_AS(offset >= -maxOffset && offset <= maxOffset, offsetText);                             \
        pb::unshare(mapping).offset = offset;                                                              \
    }                                                                                                      \
    static_assert(true, "wants a semicolon")

struct InMapStaticTcpPortMapping : pb::Object<InMapStaticTcpPortMapping>,
                                   PortMapping<InTcpPortRange, inTcpPortRangeStore, inTcpPortRangeTryRestore> {};
PB_DEFINE_CLASS(InMapStaticTcpPortMapping, inMapStaticTcpPortMapping, IN_MAP_STATIC_TCP_PORT_MAPPING);
DEFINE_PORT_MAPPING(
    InMapStaticTcpPortMapping,
    inMapStaticTcpPortMappingCreate,
    inMapStaticTcpPortMappingCreateFrom,
    inMapStaticTcpPortMappingStore,
    inMapStaticTcpPortMappingTryRestore,
    inMapStaticTcpPortMappingSetPortRange,
    InTcpPortRange);
DEFINE_PORT_MAPPING_PARTS(
    InMapStaticTcpPortMapping,
    inMapStaticTcpPortMappingPortRange,
    inMapStaticTcpPortMappingSetPortRange,
    inMapStaticTcpPortMappingOffset,
    inMapStaticTcpPortMappingSetOffset,
    InTcpPortRange,
    "offset == 0 || IN_TCP_PORT_OK( pbIntAbsSaturating( offset ) )");

struct InMapStaticUdpPortMapping : pb::Object<InMapStaticUdpPortMapping>,
                                   PortMapping<InUdpPortRange, inUdpPortRangeStore, inUdpPortRangeTryRestore> {};
PB_DEFINE_CLASS(InMapStaticUdpPortMapping, inMapStaticUdpPortMapping, IN_MAP_STATIC_UDP_PORT_MAPPING);
DEFINE_PORT_MAPPING(
    InMapStaticUdpPortMapping,
    inMapStaticUdpPortMappingCreate,
    inMapStaticUdpPortMappingCreateFrom,
    inMapStaticUdpPortMappingStore,
    inMapStaticUdpPortMappingTryRestore,
    inMapStaticUdpPortMappingSetPortRange,
    InUdpPortRange);
DEFINE_PORT_MAPPING_PARTS(
    InMapStaticUdpPortMapping,
    inMapStaticUdpPortMappingPortRange,
    inMapStaticUdpPortMappingSetPortRange,
    inMapStaticUdpPortMappingOffset,
    inMapStaticUdpPortMappingSetOffset,
    InUdpPortRange,
    "offset == 0 || IN_UDP_PORT_OK( pbIntAbsSaturating( offset ) )");
