/*
 * Checks how references own, copy, compare and cast objects, using two small classes. Node has a
 * value and a link, so chains of nodes show when objects go and how members decide the order. Leaf
 * defines no comparison and serves as the wrong class in a cast.
 */
#include <pb/cxx/object.hpp>

#include <gtest/gtest.h>

#include "support/abort.hpp"

namespace {

struct Node : pb::Object<Node> {
    static constexpr char sortName[] = "TEST___NODE";

    int64_t value;
    Ref<Node> next;

    int64_t compare(const Node& other) const { return pb::compareBy(*this, other, &Node::value, &Node::next); }
};

struct Leaf : pb::Object<Leaf> {
    static constexpr char sortName[] = "TEST___LEAF";
};

int64_t liveNodes() {
    return pbSortObjects(pb::sortOf<Node>());
}

PB_NEW(PbObj) createAsGeneric(int64_t value) {
    return pb::make<Node>(value);
}

PB_NEW(Node) nextOf(Node* node) {
    return node->next;
}

TEST(Ref, ObjectsLiveUntilTheirLastOwnerGoes) {
    Ref head = pb::make<Node>(1, pb::as<Node>(createAsGeneric(2)));
    Ref tail = nextOf(head);
    EXPECT_EQ(liveNodes(), 2);
    head = nullptr;
    EXPECT_EQ(liveNodes(), 1);
    EXPECT_EQ(tail->value, 2);
    // The new value lives in the node that this assignment lets go, so it has to be taken before
    // the old one is released.
    tail = tail->next;
    EXPECT_EQ(liveNodes(), 0);
}

TEST(Ref, SetterCopiesOnlyASharedValue) {
    Ref node = pb::make<Node>(1);
    const Node* original = node;
    pb::unshare(node.slot()).value = 2;
    EXPECT_EQ(node.get(), original);

    const Ref held = node;
    pb::unshare(node.slot()).value = 3;
    EXPECT_EQ(held->value, 2);
    EXPECT_EQ(node->value, 3);
    // The second write gave node a copy of its own, which leaves held as the only owner.
    EXPECT_FALSE(pb::isShared(held.get()));
}

TEST(Ref, MembersDecideTheOrderWithNullFirst) {
    const Ref single = pb::make<Node>(1);
    const Ref linked = pb::make<Node>(1, single);
    EXPECT_TRUE(pb::equal(single, pb::make<Node>(1)));
    EXPECT_EQ(pb::compare(single, linked), -1);
    EXPECT_EQ(pb::compare(pb::make<Node>(2), linked), 1);
    // Leaf has no compare(), so two separate leaves are not equal.
    EXPECT_FALSE(pb::equal(pb::make<Leaf>(), pb::make<Leaf>()));
}

TEST(Ref, DownCastToAnotherClassAborts) {
    EXPECT_ABORT_WITH_MESSAGE(pb::as<Leaf>(createAsGeneric(1)), "stdfunc from", "!obj || pbObjSort(obj)==");
}

}  // namespace
