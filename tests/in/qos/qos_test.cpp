#include <in/in_qos_stack.h>

#include <cs/cs_object.h>
#include <pb/cxx/process.hpp>
#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>

#include "support/store.hpp"

namespace {

Ref<InQosOptions> restore(std::string_view text) {
    return inQosOptionsRestore(test::store(text));
}

std::string stored(InQosOptions* options, bool full) {
    return test::storePaths(Ref(inQosOptionsStore(options, full)));
}

TEST(QosOptions, ProfilesSupplyWhatIsNotValidlySet) {
    const struct {
        const char* text;
        int tos;
        int pcp;
        int trafficType;
    } cases[] = {
        {"", 0x00, 0, 0},
        {"defaults IN_QOS_DEFAULTS_VOICE", 0xB8, 5, 4},
        {"defaults IN_QOS_DEFAULTS_SIGNALING", 0xA0, 2, 2},
        {"defaults IN_QOS_DEFAULTS_IPC \n layer3Tos 0x28", 0x28, 2, 2},
        {"defaults 2 \n layer2Pcp 3 \n windowsTrafficType IN_QOS_WINDOWS_TRAFFIC_TYPE_CONTROL", 0xB8, 3, 5},
        {"defaults 2 \n layer3Tos 256 \n layer2Pcp 8 \n windowsTrafficType urgent", 0xB8, 5, 4},
        {"defaults 4 \n layer3Tos -1", 0x00, 0, 0},
    };
    for (const auto& [text, tos, pcp, trafficType] : cases) {
        SCOPED_TRACE(text);
        const Ref options = restore(text);
        EXPECT_EQ(inQosOptionsLayer3Tos(options), tos);
        EXPECT_EQ(inQosOptionsLayer2Pcp(options), pcp);
        EXPECT_EQ(inQosOptionsWindowsTrafficType(options), trafficType);
        EXPECT_TRUE(pb::equal(options, Ref(inQosOptionsRestore(Ref(inQosOptionsStore(options, false))))));
    }
}

TEST(QosOptions, StoreOnlyWhatWasSetUnlessFull) {
    const Ref options = restore("defaults 1 \n layer3Tos 8");
    EXPECT_EQ(stored(options, false), "defaults=IN_QOS_DEFAULTS_IPC layer3Tos=0x08");
    EXPECT_EQ(stored(options, true),
              "defaults=IN_QOS_DEFAULTS_IPC layer2Pcp=IN_QOS_LAYER2_PCP_EXCELLENT_EFFORT layer3Tos=0x08 "
              "windowsTrafficType=IN_QOS_WINDOWS_TRAFFIC_TYPE_EXCELLENT_EFFORT");
}

TEST(QosOptions, AnItemThatWasSetOutlastsAChangeOfProfile) {
    const Ref original = inQosOptionsCreate();
    Ref options = original;
    inQosOptionsSetLayer3Tos(options.slot(), 0x28);
    EXPECT_EQ(inQosOptionsCompare(options, original), -1);
    inQosOptionsSetDefaults(options.slot(), IN_QOS_DEFAULTS_IPC);
    EXPECT_EQ(inQosOptionsLayer3Tos(options), 0x28);
    inQosOptionsSetLayer3TosDefault(options.slot());
    EXPECT_EQ(inQosOptionsLayer3Tos(options), 0xA0);
}

TEST(QosStack, SignalsOnlyAConfigurationThatDiffers) {
    const Ref name = pb::string("voice");
    const Ref object = csObjectTableTryCreateObject(name, pb::string("IN_QOS_STACK"), test::store("defaults 2"));
    ASSERT_TRUE(object);
    csObjectTableDelObject(name);
    const Ref changed = pbSignalCreate();
    const Ref signalable = pbSignalableCreateWithSignal(changed);
    in___QosStackConfigurationAddSignalable(inQosStackFrom(object), signalable);

    csObjectSetConfig(object, test::store("defaults IN_QOS_DEFAULTS_VOICE"));
    EXPECT_FALSE(pbSignalAsserted(changed));
    csObjectSetConfig(object, test::store("defaults IN_QOS_DEFAULTS_IPC"));
    EXPECT_TRUE(pbSignalAsserted(changed));
    EXPECT_EQ(test::storePaths(Ref(csObjectConfig(object, false))), "defaults=IN_QOS_DEFAULTS_IPC");
}

}  // namespace
