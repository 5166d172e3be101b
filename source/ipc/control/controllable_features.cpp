#include <ipc/ipc_controllable_features.h>

#include <pb/cxx/names.hpp>

#include "base/components.hpp"

namespace {

constexpr pb::Name featureNames[] = {
    PB_NAME(IPC_CONTROLLABLE_FEATURE_STATE),
    PB_NAME(IPC_CONTROLLABLE_FEATURE_UPDATE),
    PB_NAME(IPC_CONTROLLABLE_FEATURE_TERMINATE),
    PB_NAME(IPC_CONTROLLABLE_FEATURE_REQUEST),
};
constinit pb::FlagTable featureTable{featureNames};

}  // namespace

PB_DEFINE_COMPONENT(ipc___ControllableFeatures, featureTable);

int64_t ipcControllableFeaturesNormalize(int64_t features) {
    return features & (IPC_CONTROLLABLE_FEATURE_STATE | IPC_CONTROLLABLE_FEATURE_UPDATE |
                       IPC_CONTROLLABLE_FEATURE_TERMINATE | IPC_CONTROLLABLE_FEATURE_REQUEST);
}

PB_DEFINE_NAMES(
    ipcControllableFeaturesFromString,
    ipcControllableFeaturesToString,
    ipcControllableFeaturesNormalize,
    featureTable);
