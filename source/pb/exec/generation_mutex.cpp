#include <pb/pb_generation_mutex.h>

#include <pb/cxx/lock.hpp>
#include <pb/cxx/object.hpp>

#include <set>

struct PbGenerationMutex : pb::Object<PbGenerationMutex> {
    pb::Lock lock;
    std::set<Ref<PbGeneration>, pb::ObjectOrder> registered;
};
PB_DEFINE_CLASS(PbGenerationMutex, pbGenerationMutex, PB_GENERATION_MUTEX);

PB_NEW(PbGenerationMutex) pbGenerationMutexCreate() {
    return pb::make<PbGenerationMutex>();
}

bool pbGenerationMutexTryRegister(PbGenerationMutex* mutex, PbGeneration* generation) {
    PB_ASSERT(mutex);
    PB_ASSERT(generation);
    pb::LockGuard guard(&mutex->lock);
    for (Ref line = generation; line; line = pbGenerationParent(line)) {
        if (mutex->registered.contains(line)) {
            return false;
        }
    }
    mutex->registered.emplace(generation);
    return true;
}

void pbGenerationMutexUnregister(PbGenerationMutex* mutex, PbGeneration* generation) {
    PB_ASSERT(mutex);
    PB_ASSERT(generation);
    pb::LockGuard guard(&mutex->lock);
    mutex->registered.erase(generation);
}
