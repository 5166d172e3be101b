#include <in/in_map_static_options.h>

#include <pb/cxx/store.hpp>

#include "base/host.hpp"
#include "base/list.hpp"

struct InMapStaticOptions : pb::Object<InMapStaticOptions> {
    Ref<PbString> host;
    Ref<PbVector> tcpPortMappings = pbVectorCreate();
    Ref<PbVector> udpPortMappings = pbVectorCreate();
};
PB_DEFINE_CLASS(InMapStaticOptions, inMapStaticOptions, IN_MAP_STATIC_OPTIONS);

IN_DEFINE_LIST(
    InMapStaticOptions,
    inMapStaticOptionsTcpPortMappingsLength,
    inMapStaticOptionsTcpPortMappingsVector,
    inMapStaticOptionsTcpPortMappingAt,
    tcpPortMappings,
    InMapStaticTcpPortMapping);

void inMapStaticOptionsInsertTcpPortMapping(InMapStaticOptions** self, int64_t index,
                                            InMapStaticTcpPortMapping* mapping) {
    PB_ASSERT(mapping);
    pbVectorInsertObj(pb::unshare(self).tcpPortMappings.slot(), index, pb::obj(mapping));
}

void inMapStaticOptionsPrependTcpPortMapping(InMapStaticOptions** self, InMapStaticTcpPortMapping* mapping) {
    inMapStaticOptionsInsertTcpPortMapping(self, 0, mapping);
}

void inMapStaticOptionsAppendTcpPortMapping(InMapStaticOptions** self, InMapStaticTcpPortMapping* mapping) {
    PB_ASSERT(self);
    inMapStaticOptionsInsertTcpPortMapping(self, inMapStaticOptionsTcpPortMappingsLength(*self), mapping);
}

IN_DEFINE_LIST_CHANGES(
    InMapStaticOptions,
    inMapStaticOptionsSetTcpPortMappingAt,
    inMapStaticOptionsDelTcpPortMappingAt,
    inMapStaticOptionsClearTcpPortMappings,
    tcpPortMappings,
    InMapStaticTcpPortMapping,
    mapping,
    mapping,
    "mapping");
IN_DEFINE_LIST(
    InMapStaticOptions,
    inMapStaticOptionsUdpPortMappingsLength,
    inMapStaticOptionsUdpPortMappingsVector,
    inMapStaticOptionsUdpPortMappingAt,
    udpPortMappings,
    InMapStaticUdpPortMapping);

void inMapStaticOptionsInsertUdpPortMapping(InMapStaticOptions** self, int64_t index,
                                            InMapStaticUdpPortMapping* mapping) {
    PB_ASSERT(mapping);
    pbVectorInsertObj(pb::unshare(self).udpPortMappings.slot(), index, pb::obj(mapping));
}

void inMapStaticOptionsPrependUdpPortMapping(InMapStaticOptions** self, InMapStaticUdpPortMapping* mapping) {
    inMapStaticOptionsInsertUdpPortMapping(self, 0, mapping);
}

void inMapStaticOptionsAppendUdpPortMapping(InMapStaticOptions** self, InMapStaticUdpPortMapping* mapping) {
    PB_ASSERT(self);
    inMapStaticOptionsInsertUdpPortMapping(self, inMapStaticOptionsUdpPortMappingsLength(*self), mapping);
}

IN_DEFINE_LIST_CHANGES(
    InMapStaticOptions,
    inMapStaticOptionsSetUdpPortMappingAt,
    inMapStaticOptionsDelUdpPortMappingAt,
    inMapStaticOptionsClearUdpPortMappings,
    udpPortMappings,
    InMapStaticUdpPortMapping,
    mapping,
    mapping,
    "mapping");

void inMapStaticOptionsSetTcpPortMappingsVector(InMapStaticOptions** self, PbVector* vec) {
    PB_ASSERT_AS(pbVectorContainsOnly(vec, inMapStaticTcpPortMappingSort()),
                 "pbVectorContainsOnly( vec, inMapStaticTcpPortMappingSort() )");
    pb::unshare(self).tcpPortMappings = vec;
}

void inMapStaticOptionsSetUdpPortMappingsVector(InMapStaticOptions** self, PbVector* vec) {
    PB_ASSERT_AS(pbVectorContainsOnly(vec, inMapStaticUdpPortMappingSort()),
                 "pbVectorContainsOnly( vec, inMapStaticUdpPortMappingSort() )");
    pb::unshare(self).udpPortMappings = vec;
}

PB_DEFINE_CREATE(InMapStaticOptions, inMapStaticOptionsCreate, inMapStaticOptionsCreateFrom);

PB_NEW(PbStore) inMapStaticOptionsStore(InMapStaticOptions* options) {
    PB_ASSERT(options);
    Ref store = pbStoreCreate();
    pb::put(store, "host", options->host);
    pb::put(store, "tcpPortMappings", in::storeList(options->tcpPortMappings, inMapStaticTcpPortMappingStore));
    pb::put(store, "udpPortMappings", in::storeList(options->udpPortMappings, inMapStaticUdpPortMappingStore));
    return store;
}

PB_NEW(InMapStaticOptions) inMapStaticOptionsRestore(PbStore* store) {
    PB_ASSERT(store);
    Ref options = pb::make<InMapStaticOptions>();
    if (const Ref host = pb::readText(store, "host"); host && in::hostOk(host)) {
        options->host = host;
    }
    options->tcpPortMappings =
        in::restoreList(pb::readStore(store, "tcpPortMappings"), inMapStaticTcpPortMappingTryRestore);
    options->udpPortMappings =
        in::restoreList(pb::readStore(store, "udpPortMappings"), inMapStaticUdpPortMappingTryRestore);
    return options;
}

PB_NEW(PbString) inMapStaticOptionsHost(InMapStaticOptions* options) {
    PB_ASSERT(options);
    return options->host;
}

bool inMapStaticOptionsHasHost(InMapStaticOptions* options) {
    PB_ASSERT(options);
    return options->host != nullptr;
}

void inMapStaticOptionsSetHost(InMapStaticOptions** options, PbString* host) {
    PB_ASSERT_AS(in::hostOk(host), "in___MapStaticOptionsHostOk( host )");
    pb::unshare(options).host = host;
}

void inMapStaticOptionsDelHost(InMapStaticOptions** options) {
    pb::unshare(options).host = nullptr;
}
