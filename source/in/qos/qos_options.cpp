#include <in/in_qos_options.h>

#include <pb/cxx/format.hpp>
#include <pb/cxx/object.hpp>
#include <pb/cxx/store.hpp>

namespace {

struct Profile {
    uint8_t layer3Tos;
    int64_t layer2Pcp;
    int64_t windowsTrafficType;
};

/// In the order of IN_QOS_DEFAULTS_.
constexpr Profile profiles[] = {
    {0x00, IN_QOS_LAYER2_PCP_BEST_EFFORT, IN_QOS_WINDOWS_TRAFFIC_TYPE_BEST_EFFORT},
    {0xA0, IN_QOS_LAYER2_PCP_EXCELLENT_EFFORT, IN_QOS_WINDOWS_TRAFFIC_TYPE_EXCELLENT_EFFORT},
    {0xB8, IN_QOS_LAYER2_PCP_VOICE, IN_QOS_WINDOWS_TRAFFIC_TYPE_VOICE},
    {0xA0, IN_QOS_LAYER2_PCP_EXCELLENT_EFFORT, IN_QOS_WINDOWS_TRAFFIC_TYPE_EXCELLENT_EFFORT},
};

/// An item that follows the profile orders after one that is set.
int64_t compareItems(std::optional<int64_t> a, std::optional<int64_t> b) {
    return a && b ? pb::compare(*a, *b) : pb::compare(!a, !b);
}

}  // namespace

struct InQosOptions : pb::Object<InQosOptions> {
    int64_t defaults = IN_QOS_DEFAULTS_NONE;
    std::optional<uint8_t> layer3Tos;
    std::optional<int64_t> layer2Pcp;
    std::optional<int64_t> windowsTrafficType;

    int64_t compare(const InQosOptions& other) const {
        for (const int64_t order :
             {pb::compare(defaults, other.defaults), compareItems(layer3Tos, other.layer3Tos),
              compareItems(layer2Pcp, other.layer2Pcp), compareItems(windowsTrafficType, other.windowsTrafficType)}) {
            if (order != 0) {
                return order;
            }
        }
        return 0;
    }
};
PB_DEFINE_CLASS(InQosOptions, inQosOptions, IN_QOS_OPTIONS);

/// The four accessors of a pb::Setting, for an item whose default is the profile's.
#define DEFINE_ITEM(item, itemDefault, setItem, setItemDefault, member, argument, condition) \
    decltype(Profile::member) item(InQosOptions* options) {                                  \
        PB_ASSERT(options);                                                                  \
        return options->member.value_or(profiles[options->defaults].member);                 \
    }                                                                                        \
    bool itemDefault(InQosOptions* options) {                                                \
        PB_ASSERT(options);                                                                  \
        return !options->member;                                                             \
    }                                                                                        \
    void setItem(InQosOptions** options, decltype(Profile::member) argument) {               \
        PB_ASSERT_AS(condition, #condition);                                                 \
        pb::unshare(options).member = argument;                                              \
    }                                                                                        \
    void setItemDefault(InQosOptions** options) {                                            \
        pb::unshare(options).member.reset();                                                 \
    }                                                                                        \
    static_assert(true, "wants a semicolon")

DEFINE_ITEM(
    inQosOptionsLayer3Tos,
    inQosOptionsLayer3TosDefault,
    inQosOptionsSetLayer3Tos,
    inQosOptionsSetLayer3TosDefault,
    layer3Tos,
    tos,
    true);
DEFINE_ITEM(
    inQosOptionsLayer2Pcp,
    inQosOptionsLayer2PcpDefault,
    inQosOptionsSetLayer2Pcp,
    inQosOptionsSetLayer2PcpDefault,
    layer2Pcp,
    pcp,
    IN_QOS_LAYER2_PCP_OK(pcp));
DEFINE_ITEM(
    inQosOptionsWindowsTrafficType,
    inQosOptionsWindowsTrafficTypeDefault,
    inQosOptionsSetWindowsTrafficType,
    inQosOptionsSetWindowsTrafficTypeDefault,
    windowsTrafficType,
    tt,
    IN_QOS_WINDOWS_TRAFFIC_TYPE_OK(tt));

PB_DEFINE_CREATE(InQosOptions, inQosOptionsCreate, inQosOptionsCreateFrom);

int64_t inQosOptionsDefaults(InQosOptions* options) {
    PB_ASSERT(options);
    return options->defaults;
}

void inQosOptionsSetDefaults(InQosOptions** options, int64_t dflt) {
    PB_ASSERT_AS(IN_QOS_DEFAULTS_OK(dflt), "IN_QOS_DEFAULTS_OK( dflt )");
    pb::unshare(options).defaults = dflt;
}

PB_NEW(PbStore) inQosOptionsStore(InQosOptions* options, bool full) {
    PB_ASSERT(options);
    Ref store = pbStoreCreate();
    pb::put(store, "defaults", inQosDefaultsToString(options->defaults));
    if (full || options->layer3Tos) {
        pb::put(store, "layer3Tos", pb::format("0x%02!16i", inQosOptionsLayer3Tos(options)));
    }
    if (full || options->layer2Pcp) {
        pb::put(store, "layer2Pcp", inQosLayer2PcpToString(inQosOptionsLayer2Pcp(options)));
    }
    if (full || options->windowsTrafficType) {
        pb::put(store, "windowsTrafficType", inQosWindowsTrafficTypeToString(inQosOptionsWindowsTrafficType(options)));
    }
    return store;
}

PB_NEW(InQosOptions) inQosOptionsRestore(PbStore* store) {
    PB_ASSERT(store);
    Ref options = pb::make<InQosOptions>();
    options->defaults = pb::readEnum(store, "defaults", inQosDefaultsFromString).value_or(IN_QOS_DEFAULTS_NONE);
    options->layer3Tos = pb::readInt(store, "layer3Tos", 0, UINT8_MAX);
    options->layer2Pcp = pb::readEnum(store, "layer2Pcp", inQosLayer2PcpFromString);
    options->windowsTrafficType = pb::readEnum(store, "windowsTrafficType", inQosWindowsTrafficTypeFromString);
    return options;
}
