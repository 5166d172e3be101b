#include <in/in_map_stack.h>

#include <cs/cs_object.h>
#include <in/in_map_stack_backend.h>
#include <in/in_map_static_stack.h>
#include <pb/cxx/string.hpp>

#include "support/abort.hpp"
#include "support/store.hpp"
#include "support/wait.hpp"

namespace {

Ref<PbObj> addObject(std::string_view name, std::string_view sort, std::string_view config = "") {
    return csObjectTableTryCreateObject(pb::string(name), pb::string(sort), test::store(config));
}

Ref<PbObj> backendOf(InMapStack* stack) {
    return pb::convert(Ref(inMapStackPeer(stack)), inMapStackPeerBackend);
}

bool comesToFollow(InMapStack* stack, PbObj* backend) {
    return test::waitUntil(stack, inMapStackPeerAddSignalable, [&] { return backendOf(stack) == backend; });
}

Ref<InMapStack> mapStackOn(PbObj* backend) {
    Ref options = inMapOptionsCreate();
    inMapOptionsSetBackendStack(options.slot(), backend);
    return inMapStackCreate(options, nullptr);
}

/// Notes the next change that one of the map stack's signals announces.
struct Watch {
    Watch(InMapStack* stack, void (*add)(InMapStack*, PbSignalable*)) { add(stack, signalable); }

    const Ref<PbSignal> woken = pbSignalCreate();
    const Ref<PbSignalable> signalable = pbSignalableCreateWithSignal(woken);
};

class MapStack : public testing::Test {
protected:
    ~MapStack() override {
        csObjectTableDelObject(pb::string("map"));
        csObjectTableDelObject(pb::string("nat"));
    }

    const Ref<PbObj> nat = addObject("nat", "IN_MAP_STATIC_STACK");
    const Ref<InMapStack> stack = pb::as<InMapStack>(addObject("map", "IN_MAP_STACK", "backendStackName nat"));
};

TEST_F(MapStack, FollowsItsBackendByName) {
    EXPECT_EQ(backendOf(stack), nat);
    EXPECT_TRUE(comesToFollow(stack, addObject("nat", "IN_MAP_STATIC_STACK")));
    addObject("nat", "IN_FILTER");
    EXPECT_TRUE(comesToFollow(stack, nullptr));
    EXPECT_TRUE(comesToFollow(stack, addObject("nat", "IN_MAP_STATIC_STACK")));
    csObjectTableDelObject(pb::string("nat"));
    EXPECT_TRUE(comesToFollow(stack, nullptr));
}

TEST_F(MapStack, KeepsItsPeerWhileTheBackendStays) {
    const Ref peerBefore = inMapStackPeer(stack);
    const Watch peerWatch(stack, inMapStackPeerAddSignalable);
    const Watch configurationWatch(stack, in___MapStackConfigurationAddSignalable);
    const Ref sameOptions = inMapOptionsCreateFrom(Ref(inMapStackOptions(stack)));
    inMapStackSetOptions(stack, sameOptions);
    ASSERT_TRUE(test::waitFor(configurationWatch.woken));

    Ref<InMapOptions> options;
    Ref<InMapStackPeer> peer;
    in___MapStackConfiguration(stack, options.slot(), peer.slot());
    EXPECT_EQ(options, sameOptions);
    EXPECT_EQ(peer, peerBefore);
    EXPECT_FALSE(pbSignalAsserted(peerWatch.woken));
}

TEST_F(MapStack, SurvivesInvalidNamesAndItsOwn) {
    csObjectSetConfig(stack.obj(), test::store("backendStackName \"no name\""));
    EXPECT_STORE(Ref(csObjectConfig(stack.obj(), true)), "");

    // Deleted from the database, this one lets go of its own last reference; a deadlock would show as a leak.
    const Ref selfish = pb::as<InMapStack>(addObject("map", "IN_MAP_STACK", "backendStackName nat"));
    csObjectSetConfig(selfish.obj(), test::store("backendStackName map"));
    EXPECT_TRUE(comesToFollow(selfish, nullptr));
}

TEST(MapStackBackendDeathTest, ASortIsRegisteredOnceAndWhileItsHandleLives) {
    const Ref nat = inMapStaticStackCreate(Ref(inMapStaticOptionsCreate()), nullptr);
    const Ref text = pb::string("a backend");
    const Ref peer = in___MapStackBackendTryCreatePeer(nat.obj());
    const auto userObjectAsPeer = [](PbObj* user, PbObj*) -> PB_NEW(InMapStackPeer) {
        return inMapStackPeerFrom(user);
    };
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(inMapStackHasPeer(mapStackOn(text.obj())));
        const Ref registration = inMapStackBackendCreate(pbStringSort(), userObjectAsPeer, peer.obj());
        EXPECT_EQ(Ref(inMapStackPeer(mapStackOn(text.obj()))), peer);
    }
    EXPECT_ABORT(Ref(inMapStackBackendCreate(inMapStaticStackSort(), userObjectAsPeer, nullptr)).get(),
                 "!pbDictHasSortKey(");
}

}  // namespace
