#include <in/in_map_static_map_tcp.h>
#include <in/in_map_static_map_udp.h>

#include <in/in_dns_query_addresses.h>
#include <pb/cxx/process.hpp>
#include <pb/cxx/vector.hpp>
#include <tr/cxx/stream.hpp>

#include <optional>

namespace {

struct Tcp {
    using Address = InTcpAddress;
    using Mapping = InMapStaticTcpPortMapping;

    static constexpr auto createAddress = inTcpAddressCreate;
    static constexpr auto address = inTcpAddressAddress;
    static constexpr auto port = inTcpAddressPort;
    static constexpr auto mappings = inMapStaticOptionsTcpPortMappingsVector;
    static constexpr auto portRange = inMapStaticTcpPortMappingPortRange;
    static constexpr auto offset = inMapStaticTcpPortMappingOffset;
    static constexpr auto firstPort = inTcpPortRangeFirstPort;
    static constexpr auto portCount = inTcpPortRangeCount;

    static constexpr char streamName[] = "IN_MAP_STATIC_MAP_TCP";
    static constexpr char mappedProperty[] = "inMappedLocalTcpAddress";
};

struct Udp {
    using Address = InUdpAddress;
    using Mapping = InMapStaticUdpPortMapping;

    static constexpr auto createAddress = inUdpAddressCreate;
    static constexpr auto address = inUdpAddressAddress;
    static constexpr auto port = inUdpAddressPort;
    static constexpr auto mappings = inMapStaticOptionsUdpPortMappingsVector;
    static constexpr auto portRange = inMapStaticUdpPortMappingPortRange;
    static constexpr auto offset = inMapStaticUdpPortMappingOffset;
    static constexpr auto firstPort = inUdpPortRangeFirstPort;
    static constexpr auto portCount = inUdpPortRangeCount;

    static constexpr char streamName[] = "IN_MAP_STATIC_MAP_UDP";
    static constexpr char mappedProperty[] = "inMappedLocalUdpAddress";
};

/// Ports form a ring from 1 to 65535.
int64_t movePort(int64_t port, int64_t offset) {
    constexpr int64_t ring = 65535;
    return (port - 1 + offset + ring) % ring + 1;
}

template <class Protocol>
std::optional<int64_t> mapPort(InMapStaticOptions* options, int64_t port) {
    const Ref mappings = Protocol::mappings(options);
    for (auto* mapping : pb::elements<typename Protocol::Mapping>(mappings)) {
        const Ref range = Protocol::portRange(mapping);
        const int64_t firstPort = Protocol::firstPort(range);
        if (port >= firstPort && port < firstPort + Protocol::portCount(range)) {
            return movePort(port, Protocol::offset(mapping));
        }
    }
    return pbVectorLength(mappings) == 0 ? std::optional(port) : std::nullopt;
}

template <class Protocol>
class MapJob : public pb::Object<MapJob<Protocol>> {
public:
    using Address = typename Protocol::Address;

    static constexpr char sortName[] = "IN___MAP_STATIC_MAP_IMP";

    const Ref<InMapStaticStack> stack;
    const Ref<InStack> inStack;
    const Ref<Address> localAddress;
    const tr::Stream trace;
    const Ref<PbSignal> endSignal = pbSignalCreate();

    MapJob(InMapStaticStack* staticStack, InStack* networkStack, Address* local, TrAnchor* anchor)
        : stack(staticStack), inStack(networkStack), localAddress(local), trace(Protocol::streamName, anchor) {
        PB_ASSERT(stack);
        PB_ASSERT(inStack);
        PB_ASSERT(localAddress);
        options_ = inMapStaticStackOptions(stack);
        localHost_ = Protocol::address(localAddress);

        inMapStaticStackTraceCompleteAnchor(stack, trace.anchor());
        inStackTraceCompleteAnchor(inStack, trace.anchor());
        trace.property("inLocalTcpAddress", "%o", std::is_same_v<Protocol, Tcp> ? local : nullptr);
        trace.property("inLocalUdpAddress", "%o", std::is_same_v<Protocol, Udp> ? local : nullptr);
        trace.property("inLocalInAddress", "%o", localHost_);
    }

    void start() {
        process_ = pb::process<&MapJob::run>(this, "in___MapStaticMapImpProcessFunc");
        signalable_ = pbSignalableCreateWithProcess(process_);

        const pb::MonitorGuard guard(monitor_);
        const Ref host = inMapStaticOptionsHost(options_);
        trace.text("[in___MapStaticMapImpStateNull()] host: %s", host);
        if (!host) {
            finish(IN_MAP_STATIC_MAP_RESULT_ERROR_HOST);
        } else if (const Ref literal = inAddressTryCreateFromString(host)) {
            finish(mapToOneOf(pbVectorCreateFromObj(literal.obj())));
        } else {
            lookup_ = inDnsQueryAddressesCreate(inStack, host, trace.anchor());
            awaitLookup();
        }
    }

    void halt() {
        const pb::MonitorGuard guard(monitor_);
        pbProcessHalt(process_);
        trace.text("[in___MapStaticMapImpHalt()]");
    }

    int64_t result() const {
        const pb::MonitorGuard guard(monitor_);
        return result_;
    }

    Ref<Address> mappedAddress() const {
        const pb::MonitorGuard guard(monitor_);
        return mappedAddress_;
    }

private:
    void run() {
        const pb::MonitorGuard guard(monitor_);
        if (lookup_) {
            awaitLookup();
        }
    }

    void awaitLookup() {
        if (!inDnsQueryAddressesEnd(lookup_)) {
            inDnsQueryAddressesEndAddSignalable(lookup_, signalable_);
            return;
        }
        trace.text("[in___MapStaticMapImpStateQuery()] inDnsQueryAddressesEnd(): true");
        if (inDnsQueryAddressesError(lookup_)) {
            trace.failure("[in___MapStaticMapImpStateQuery()] inDnsQueryAddressesError(): true");
            finish(IN_MAP_STATIC_MAP_RESULT_ERROR_DNS);
        } else {
            finish(mapToOneOf(inDnsQueryAddressesAddressesVector(lookup_)));
        }
    }

    int64_t mapToOneOf(const Ref<PbVector>& candidates) {
        trace.text("[in___MapStaticMapImpStateAddresses()] addresses: %o", candidates);
        for (InAddress* candidate : pb::elements<InAddress>(candidates)) {
            if (inAddressVersion(candidate) == inAddressVersion(localHost_)) {
                return mapTo(candidate);
            }
        }
        return IN_MAP_STATIC_MAP_RESULT_ERROR_IN_ADDRESS_VERSION;
    }

    int64_t mapTo(InAddress* host) {
        const std::optional port = mapPort<Protocol>(options_, Protocol::port(localAddress));
        if (!port) {
            return IN_MAP_STATIC_MAP_RESULT_ERROR_PORT;
        }
        mappedAddress_ = Protocol::createAddress(host, *port);
        trace.property(Protocol::mappedProperty, "%o", mappedAddress_);
        return IN_MAP_STATIC_MAP_RESULT_MAPPED;
    }

    void finish(int64_t result) {
        result_ = result;
        lookup_ = nullptr;
        if (result != IN_MAP_STATIC_MAP_RESULT_MAPPED) {
            trStreamSetNotable(trace);
        }
        trace.property("inMapStaticMapResult", "%~s", inMapStaticMapResultToString(result));
        pbSignalAssert(endSignal);
    }

    Ref<InMapStaticOptions> options_;
    Ref<InAddress> localHost_;
    Ref<PbProcess> process_;
    Ref<PbSignalable> signalable_;

    const Ref<PbMonitor> monitor_ = pbMonitorCreate();
    Ref<InDnsQueryAddresses> lookup_;
    int64_t result_ = -1;
    Ref<Address> mappedAddress_;
};

template <class Handle>
auto& jobOf(Handle* map) {
    PB_ASSERT(map);
    return *map->job;
}

}  // namespace

struct InMapStaticMapTcp : pb::Object<InMapStaticMapTcp> {
    using Job = MapJob<Tcp>;
    Ref<Job> job;
    ~InMapStaticMapTcp() { job->halt(); }
};
PB_DEFINE_CLASS(InMapStaticMapTcp, inMapStaticMapTcp, IN_MAP_STATIC_MAP_TCP);

struct InMapStaticMapUdp : pb::Object<InMapStaticMapUdp> {
    using Job = MapJob<Udp>;
    Ref<Job> job;
    ~InMapStaticMapUdp() { job->halt(); }
};
PB_DEFINE_CLASS(InMapStaticMapUdp, inMapStaticMapUdp, IN_MAP_STATIC_MAP_UDP);

PB_NEW(InMapStaticMapTcp) inMapStaticMapTcpCreate(InMapStaticStack* stack, InStack* inStack, InTcpAddress* localAddress,
                                                  TrAnchor* anchor) {
    const Ref job = pb::make<InMapStaticMapTcp::Job>(stack, inStack, localAddress, anchor);
    job->start();
    return pb::make<InMapStaticMapTcp>(job);
}

void inMapStaticMapTcpTraceCompleteAnchor(InMapStaticMapTcp* map, TrAnchor* anchor) {
    jobOf(map).trace.complete(anchor);
}

PB_NEW(InMapStaticStack) inMapStaticMapTcpStack(InMapStaticMapTcp* map) {
    return jobOf(map).stack;
}

PB_NEW(InStack) inMapStaticMapTcpInStack(InMapStaticMapTcp* map) {
    return jobOf(map).inStack;
}

PB_NEW(InTcpAddress) inMapStaticMapTcpLocalAddress(InMapStaticMapTcp* map) {
    return jobOf(map).localAddress;
}

bool inMapStaticMapTcpEnd(InMapStaticMapTcp* map) {
    return pbSignalAsserted(jobOf(map).endSignal);
}

void inMapStaticMapTcpEndAddSignalable(InMapStaticMapTcp* map, PbSignalable* signalable) {
    pbSignalAddSignalable(jobOf(map).endSignal, signalable);
}

void inMapStaticMapTcpEndDelSignalable(InMapStaticMapTcp* map, PbSignalable* signalable) {
    pbSignalDelSignalable(jobOf(map).endSignal, signalable);
}

int64_t inMapStaticMapTcpResult(InMapStaticMapTcp* map) {
    return jobOf(map).result();
}

bool inMapStaticMapTcpHasResult(InMapStaticMapTcp* map) {
    return jobOf(map).result() != -1;
}

PB_NEW(InTcpAddress) inMapStaticMapTcpMappedLocalAddress(InMapStaticMapTcp* map) {
    return jobOf(map).mappedAddress();
}

bool inMapStaticMapTcpHasMappedLocalAddress(InMapStaticMapTcp* map) {
    return jobOf(map).mappedAddress() != nullptr;
}

PB_NEW(InMapStaticMapUdp) inMapStaticMapUdpCreate(InMapStaticStack* stack, InStack* inStack, InUdpAddress* localAddress,
                                                  TrAnchor* anchor) {
    const Ref job = pb::make<InMapStaticMapUdp::Job>(stack, inStack, localAddress, anchor);
    job->start();
    return pb::make<InMapStaticMapUdp>(job);
}

void inMapStaticMapUdpTraceCompleteAnchor(InMapStaticMapUdp* map, TrAnchor* anchor) {
    jobOf(map).trace.complete(anchor);
}

PB_NEW(InMapStaticStack) inMapStaticMapUdpStack(InMapStaticMapUdp* map) {
    return jobOf(map).stack;
}

PB_NEW(InStack) inMapStaticMapUdpInStack(InMapStaticMapUdp* map) {
    return jobOf(map).inStack;
}

PB_NEW(InUdpAddress) inMapStaticMapUdpLocalAddress(InMapStaticMapUdp* map) {
    return jobOf(map).localAddress;
}

bool inMapStaticMapUdpEnd(InMapStaticMapUdp* map) {
    return pbSignalAsserted(jobOf(map).endSignal);
}

void inMapStaticMapUdpEndAddSignalable(InMapStaticMapUdp* map, PbSignalable* signalable) {
    pbSignalAddSignalable(jobOf(map).endSignal, signalable);
}

void inMapStaticMapUdpEndDelSignalable(InMapStaticMapUdp* map, PbSignalable* signalable) {
    pbSignalDelSignalable(jobOf(map).endSignal, signalable);
}

int64_t inMapStaticMapUdpResult(InMapStaticMapUdp* map) {
    return jobOf(map).result();
}

bool inMapStaticMapUdpHasResult(InMapStaticMapUdp* map) {
    return jobOf(map).result() != -1;
}

PB_NEW(InUdpAddress) inMapStaticMapUdpMappedLocalAddress(InMapStaticMapUdp* map) {
    return jobOf(map).mappedAddress();
}

bool inMapStaticMapUdpHasMappedLocalAddress(InMapStaticMapUdp* map) {
    return jobOf(map).mappedAddress() != nullptr;
}
