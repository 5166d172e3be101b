#include <vxa_admin/vxa_admin_rexec_function_backend.h>

#include <pb/pb_string.h>
#include <pb/cxx/lock.hpp>
#include <pb/cxx/object.hpp>

#include <map>

#include "base/components.hpp"

namespace {

struct Backend {
    VxaAdminRexecFunctionBackendFunc createPeer;
    Ref<PbObj> closure;
};

struct Table {
    pb::Lock lock = {};
    std::map<Ref<PbString>, Backend, pb::ObjectOrder> backends = {};
};

constinit pb::State<Table> table;

}  // namespace

PB_DEFINE_COMPONENT(vxaAdmin___RexecFunctionBackend, table);

struct VxaAdminRexecFunctionBackend : pb::Object<VxaAdminRexecFunctionBackend> {
    const Ref<PbString> name;

    ~VxaAdminRexecFunctionBackend() {
        pb::LockGuard guard(&table->lock);
        const auto removed = table->backends.extract(name);
        guard.leave();  // freeing the closure may run any code
    }
};
PB_DEFINE_CLASS(VxaAdminRexecFunctionBackend, vxaAdminRexecFunctionBackend, VXA_ADMIN_REXEC_FUNCTION_BACKEND);

PB_NEW(VxaAdminRexecFunctionBackend) vxaAdminRexecFunctionBackendCreate(PbString* functionName,
                                                                        VxaAdminRexecFunctionBackendFunc createPeerFunc,
                                                                        PbObj* closure) {
    PB_ASSERT(functionName);
    PB_ASSERT(createPeerFunc);
    const pb::LockGuard guard(&table->lock);
    const bool added = table->backends.try_emplace(functionName, Backend{createPeerFunc, closure}).second;
    PB_ASSERT_AS(added, "!pbDictHasStringKey( tb->dict, functionName )");
    return pb::make<VxaAdminRexecFunctionBackend>(functionName);
}

PB_NEW(VxaAdminRexecFunctionBackend) vxaAdminRexecFunctionBackendCreateCstr(
    const char* functionName, int64_t length, VxaAdminRexecFunctionBackendFunc createPeerFunc, PbObj* closure) {
    return vxaAdminRexecFunctionBackendCreate(Ref(pbStringCreateFromCstr(functionName, length)), createPeerFunc,
                                              closure);
}

PB_NEW(VxaAdminRexecFunctionPeer) vxaAdmin___RexecFunctionBackendTryCreatePeer(PbString* functionName,
                                                                               PbStore* parameters) {
    PB_ASSERT(functionName);
    pb::LockGuard guard(&table->lock);
    const auto found = table->backends.find(functionName);
    if (found == table->backends.end()) {
        return nullptr;
    }
    const Backend backend = found->second;
    guard.leave();
    return backend.createPeer(backend.closure, parameters);
}
