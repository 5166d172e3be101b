#include <pb/pb_generation_mutex.h>
#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>

namespace {

class Generation : public testing::Test {
protected:
    const Ref<PbGeneration> root = pbGenerationCreate();
    const Ref<PbGeneration> laterRoot = pbGenerationCreate();
    const Ref<PbGeneration> child = pbGenerationCreateWithParent(root);
    const Ref<PbGeneration> sibling = pbGenerationCreateWithParent(root);
    const Ref<PbGeneration> grandchild = pbGenerationCreateWithParent(child);
};

std::string text(PbGeneration* generation) {
    return pb::utf8(Ref(pbGenerationToString(generation)));
}

TEST_F(Generation, IsNamedAndOrderedByItsPath) {
    EXPECT_EQ(text(sibling), text(root) + ":1");
    EXPECT_EQ(text(grandchild), text(root) + ":0:0");
    EXPECT_EQ(std::stoi(text(laterRoot)), std::stoi(text(root)) + 1);

    PbGeneration* const byAge[] = {root, child, grandchild, sibling, laterRoot};
    for (size_t a = 0; a < std::size(byAge); ++a) {
        for (size_t b = 0; b < std::size(byAge); ++b) {
            EXPECT_EQ(pbGenerationIsOlder(byAge[a], byAge[b]), a < b);
            EXPECT_EQ(pbGenerationIsYounger(byAge[a], byAge[b]), a > b);
            EXPECT_EQ(pbGenerationIsDescendant(byAge[a], byAge[b]), text(byAge[a]).starts_with(text(byAge[b]) + ":"));
        }
    }
    EXPECT_TRUE(pbGenerationIsChild(grandchild, child));
    EXPECT_FALSE(pbGenerationIsParent(root, grandchild));
}

TEST_F(Generation, CannotRegisterWhileItOrAnAncestorIsRegistered) {
    const Ref mutex = pbGenerationMutexCreate();
    EXPECT_TRUE(pbGenerationMutexTryRegister(mutex, sibling));
    EXPECT_TRUE(pbGenerationMutexTryRegister(mutex, root));
    EXPECT_FALSE(pbGenerationMutexTryRegister(mutex, root));
    EXPECT_FALSE(pbGenerationMutexTryRegister(mutex, grandchild));
    EXPECT_TRUE(pbGenerationMutexTryRegister(mutex, laterRoot));

    pbGenerationMutexUnregister(mutex, child);
    EXPECT_FALSE(pbGenerationMutexTryRegister(mutex, grandchild));
    pbGenerationMutexUnregister(mutex, root);
    EXPECT_TRUE(pbGenerationMutexTryRegister(mutex, grandchild));
    EXPECT_FALSE(pbGenerationMutexTryRegister(mutex, sibling));
}

}  // namespace
