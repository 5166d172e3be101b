#include "base/installations.hpp"

#include <pb/cxx/lock.hpp>
#include <pb/cxx/object.hpp>

#include <map>

#include "base/components.hpp"

namespace {

using Installations = std::map<Ref<PbObj>, PbSignalFunc, pb::ObjectOrder>;

constinit pb::Lock lock;
constinit pb::State<Installations> running;

Installations snapshot() {
    const pb::LockGuard guard(&lock);
    return *running;
}

}  // namespace

PB_DEFINE_COMPONENT(vxaAdmin___Installations, running);

void vxaAdmin___AddFunctionPackageInstall(PbObj* install, PbSignalFunc abortFunc) {
    PB_ASSERT(install);
    const pb::LockGuard guard(&lock);
    running->emplace(install, abortFunc);
}

void vxaAdmin___DelFunctionPackageInstall(PbObj* install) {
    PB_ASSERT(install);
    const Ref outlivesGuard = install;
    const pb::LockGuard guard(&lock);
    running->erase(outlivesGuard);
}

void vxaAdmin___AbortFunctionPackageInstalls() {
    for (const auto& [install, abortFunc] : snapshot()) {
        abortFunc(install);
    }
}
