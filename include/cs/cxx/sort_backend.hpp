#pragma once

#include <cs/cs_sort.h>
#include <pb/pb_store.h>
#include <pb/cxx/object.hpp>

namespace cs {

/// The component that puts a class into the database, for a class that is configured by one options object:
///
///     constinit cs::SortBackend<InFilter, inFilterCreate, inFilterOptions, inFilterSetOptions, inFilterOptionsRestore,
///                               inFilterOptionsStore, inFilterTraceCompleteAnchor> backend;
///     PB_DEFINE_COMPONENT(in___FilterCs, backend);
template <class T, auto create, auto options, auto setOptions, auto restoreOptions, auto storeOptions,
          auto traceCompleteAnchor, auto status = nullptr>
class SortBackend {
public:
    void start() {
        pb::assign(&backend_, csSortBackendCreate(pb::sortOf<T>(), tryCreateFunc, configFunc, setConfigFunc,
                                                  normalizeFunc, statusFunc, traceFunc, nullptr));
    }

    void stop() { pb::assign(&backend_, nullptr); }

private:
    template <class Options>
    static PB_NEW(PbStore) store(const Ref<Options>& value, [[maybe_unused]] bool full) {
        if constexpr (std::is_invocable_v<decltype(storeOptions), Options*, bool>) {
            return storeOptions(value, full);
        } else {
            return storeOptions(value);
        }
    }

    static PB_NEW(PbObj) tryCreateFunc(PbObj*, PbStore* config, TrAnchor* anchor) {
        const Ref restored = restoreOptions(config ? Ref(config) : Ref(pbStoreCreate()));
        return create(restored, anchor);
    }

    static PB_NEW(PbStore) configFunc(PbObj*, PbObj* object, bool full) {
        return store(Ref(options(pb::as<T>(object))), full);
    }

    static void setConfigFunc(PbObj*, PbObj* object, PbStore* config) {
        setOptions(pb::as<T>(object), Ref(restoreOptions(config)));
    }

    static PB_NEW(PbStore) normalizeFunc(PbObj*, PbStore* config, bool full) {
        PB_ASSERT(config);
        return store(Ref(restoreOptions(config)), full);
    }

    static PB_NEW(CsStatus) statusFunc(PbObj*, [[maybe_unused]] PbObj* object) {
        if constexpr (std::is_null_pointer_v<decltype(status)>) {
            return nullptr;
        } else {
            return status(pb::as<T>(object));
        }
    }

    static void traceFunc(PbObj*, PbObj* object, TrAnchor* anchor) { traceCompleteAnchor(pb::as<T>(object), anchor); }

    CsSortBackend* backend_ = nullptr;
};

}  // namespace cs
