#include <in/in_map_stack_backend.h>

#include <pb/cxx/monitor.hpp>
#include <pb/cxx/object.hpp>

#include <map>

#include "base/components.hpp"

namespace {

struct Registry {
    Ref<PbMonitor> monitor = pbMonitorCreate();
    /// Borrowed: each one takes itself out before its members go.
    std::map<PbSort*, const InMapStackBackend*> backends;
};

constinit pb::State<Registry> registry;

}  // namespace

PB_DEFINE_COMPONENT(in___MapStackBackend, registry);

struct InMapStackBackend : pb::Object<InMapStackBackend> {
    PbSort* backendSort;
    InMapStackBackendCreatePeerFunc createPeer;
    Ref<PbObj> userObject;

    ~InMapStackBackend() {
        const pb::MonitorGuard guard(registry->monitor);
        registry->backends.erase(backendSort);
    }
};
PB_DEFINE_CLASS(InMapStackBackend, inMapStackBackend, IN_MAP_STACK_BACKEND);

PB_NEW(InMapStackBackend) inMapStackBackendCreate(PbSort* backendSort, InMapStackBackendCreatePeerFunc createPeerFunc,
                                                  PbObj* userObject) {
    PB_ASSERT(backendSort);
    PB_ASSERT(createPeerFunc);
    Ref registration = pb::make<InMapStackBackend>(backendSort, createPeerFunc, userObject);

    const pb::MonitorGuard guard(registry->monitor);
    const bool added = registry->backends.emplace(backendSort, registration).second;
    PB_ASSERT_AS(added, "!pbDictHasSortKey( in___MapStackBackendDict, backendSort )");
    return registration;
}

PB_NEW(InMapStackPeer) in___MapStackBackendTryCreatePeer(PbObj* backend) {
    PB_ASSERT(backend);
    const pb::MonitorGuard guard(registry->monitor);
    const auto found = registry->backends.find(pbObjSort(backend));
    if (found == registry->backends.end()) {
        return nullptr;
    }
    const InMapStackBackend& registration = *found->second;
    Ref result = registration.createPeer(registration.userObject, backend);
    PB_ASSERT(result);
    return result;
}
