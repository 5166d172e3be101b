#include "base/connection_options.hpp"

#include <pb/pb_string.h>
#include <cs/cxx/store.hpp>
#include <pb/cxx/store.hpp>

#include <tuple>

namespace ipc {
namespace {

using Options = ConnectionOptions;

/// Passing over a mistyped filter name would let everyone in. Kept, it never resolves, and nobody gets in.
Ref<PbString> readFilterName(PbStore* store, const char* key) {
    const Ref text = pb::readText(store, key);
    return text && pbStringLength(text) > 0 ? text : nullptr;
}

struct ObjectName {
    const char* key;
    Ref<PbString> Options::*name;
    Ref<PbString> (*read)(PbStore* store, const char* key);
};

constexpr ObjectName objectNames[] = {
    {"inStackName", &Options::inStackName, cs::readObjectName},
    {"insStackName", &Options::insStackName, cs::readObjectName},
    {"inQosStackName", &Options::inQosStackName, cs::readObjectName},
    {"inFilterName", &Options::inFilterName, readFilterName},
};

}  // namespace

const ConnectionOptions& readable(const ConnectionOptions* options) {
    PB_ASSERT(options);
    return *options;
}

int64_t checkedPort(int64_t port) {
    PB_ASSERT_AS(IN_TCP_PORT_OK(port), "IN_TCP_PORT_OK( port )");
    return port;
}

int64_t ConnectionOptions::compareStacks(const ConnectionOptions& other) const {
    return pb::compareBy(*this, other, &Options::transport, &Options::inStack, &Options::inStackName,
                         &Options::insStack, &Options::insStackName, &Options::inQosStack, &Options::inQosStackName,
                         &Options::inFilter, &Options::inFilterName);
}

int64_t ConnectionOptions::compareNumbers(const ConnectionOptions& other) const {
    return pb::compare(std::tuple(!chosenPort, port(), maxFrameSize),
                       std::tuple(!other.chosenPort, other.port(), other.maxFrameSize));
}

Ref<PbStore> ConnectionOptions::store(bool full) const {
    Ref store = pbStoreCreate();
    if (transport.stored(full)) {
        pb::put(store, "transport", ipcTransportToString(transport.value));
    }
    for (const ObjectName& object : objectNames) {
        pb::put(store, object.key, this->*object.name);
    }
    pb::put(store, "port", full ? port() : chosenPort);
    pb::put(store, "maxFrameSize", maxFrameSize.stored(full));
    return store;
}

void ConnectionOptions::restore(PbStore* store) {
    PB_ASSERT(store);
    transport.restore(pb::readEnum(store, "transport", ipcTransportFromString));
    for (const auto& [key, name, read] : objectNames) {
        this->*name = read(store, key);
    }
    chosenPort = pb::readInt(store, "port", 1, 65535);
    maxFrameSize.restore(pb::readInt(store, "maxFrameSize", 0));
}

}  // namespace ipc
