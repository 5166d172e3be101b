/*
 * Checks the life of objects: ids, default order and text, the database of live objects and the
 * log kept per object. Most tests create bare objects of two static sorts that belong to one
 * static module, then read the module's counters or take snapshots. These statics are shared, so a
 * test has to release its objects before it expects the counters to be back at zero. Tests that
 * depend on runtime flags restart the runtime first and create their objects afterwards.
 */
#include <pb/pb_obj.h>

#include <pb/pb_obj_log.h>
#include <pb/cxx/object.hpp>
#include <pb/cxx/string.hpp>
#include <pb/cxx/vector.hpp>

#include <gtest/gtest.h>

#include <array>
#include <latch>
#include <sstream>
#include <thread>

#include "support/abort.hpp"
#include "support/runtime.hpp"

namespace {

constexpr int64_t withOrigins = PB_RUNTIME_FLAG_OBJECT_DATABASE | PB_RUNTIME_FLAG_OBJECT_ORIGIN;

// Sorts and objects refer to this module by address. Its sorts field counts the sorts that have
// live objects, and sortsFirst is null when none is listed.
constinit PbModule owner = {.obj = PB_STATIC_OBJ(PB___OBJ_TYPE_MODULE)};
constinit PbSort appleSort = PB_SORT_DESCRIPTOR(&owner, "TEST_APPLE", nullptr, nullptr, nullptr);
constinit PbSort pearSort = PB_SORT_DESCRIPTOR(&owner, "TEST___PEAR", nullptr, nullptr, nullptr);

/// Its text is made with the help of another object, which has an origin to log.
struct Wordy : pb::Object<Wordy> {
    static constexpr char sortName[] = "TEST___WORDY";

    PB_NEW(PbString) toString() const {
        const Ref helper = pb::make<Wordy>();
        return pb::string("wordy");
    }
};

Ref<PbObj> create(PbSort& sort) {
    return pb___ObjCreate(sizeof(PbObj), &sort);
}

std::string textOf(PbObj* object) {
    return pb::utf8(Ref(pbObjToString(object)));
}

// Gives an empty vector for an object that has no log.
std::vector<std::string> logOf(PbObj* object) {
    std::vector<std::string> lines;
    if (const Ref log = pb___ObjLog(object)) {
        for (PbString* line : pb::elements<PbString>(log)) {
            lines.push_back(pb::utf8(line));
        }
    }
    return lines;
}

// The pointers carry no references, so they are good only while the caller keeps the objects
// alive.
std::vector<PbObj*> liveObjects(PbSort* sort) {
    std::vector<PbObj*> objects;
    for (PbObj* object : pb::elements(pbSortSnapshot(sort))) {
        objects.push_back(object);
    }
    return objects;
}

TEST(Obj, IdsAreReusedLastFirst) {
    std::array objects = {create(appleSort), create(appleSort), create(appleSort)};
    const std::array ids = {pb___ObjUnique(objects[0]), pb___ObjUnique(objects[1]), pb___ObjUnique(objects[2])};
    // The release order matters: id 0 is freed first and id 2 last, so the next object gets the id
    // of objects[2].
    objects[0] = nullptr;
    objects[2] = nullptr;

    const std::array successors = {create(pearSort), create(pearSort)};
    EXPECT_EQ(pb___ObjUnique(successors[0]), ids[2]);
    EXPECT_EQ(pb___ObjUnique(successors[1]), ids[0]);
    EXPECT_EQ(pb___ObjUnique(objects[1]), ids[1]);
    // A static object has no id of its own and reports -1.
    EXPECT_EQ(pb___ObjUnique(pbSortObj(&appleSort)), -1);
}

TEST(Obj, DefaultOrderIsBySortNameThenId) {
    const Ref pear = create(pearSort);
    const Ref first = create(appleSort);
    const Ref second = create(appleSort);
    // Ids are reused, so the object created second may have the lower one.
    const int64_t byId = pb___ObjUnique(first) < pb___ObjUnique(second) ? -1 : 1;
    EXPECT_EQ(pbObjCompare(first, second), byId);
    EXPECT_EQ(pbObjCompare(second, first), -byId);
    EXPECT_EQ(pbObjCompare(first, first), 0);
    // At the first difference "_" (95) stands against "A" (65), which puts TEST___PEAR after
    // TEST_APPLE.
    EXPECT_EQ(pbObjCompare(pear, first), 1);
    EXPECT_EQ(pbObjCompare(pb::string("z").obj(), first), -1);
}

TEST(Obj, DefaultTextIsSortNameAndHexadecimalId) {
    // The pears have to be kept. If one were dropped, its id would go straight to the next, and
    // the loop would not get to 0x1AB.
    std::vector<Ref<PbObj>> pears;
    do {
        pears.push_back(create(pearSort));
    } while (pb___ObjUnique(pears.back()) != 0x1AB);
    EXPECT_EQ(textOf(pears.back()), "TEST___PEAR(1AB)");
    EXPECT_EQ(textOf(pbSortObj(&pearSort)), "TEST___PEAR");
}

TEST(Obj, StaticObjectsSurviveTheirLastRelease) {
    pbSortRelease(&appleSort);
    // Leaking the retained reference makes up for the bare release above.
    EXPECT_EQ(Ref(pbSortRetain(&appleSort)).leak(), &appleSort);
}

TEST(Obj, BadSortNamesAbort) {
    // Same name, different address: sorts are ordered by name, so two of them with one name cannot
    // be told apart.
    PbSort twin = PB_SORT_DESCRIPTOR(nullptr, "TEST_APPLE", nullptr, nullptr, nullptr);
    PbSort lowerCase = PB_SORT_DESCRIPTOR(nullptr, "apple", nullptr, nullptr, nullptr);
    EXPECT_ABORT_WITH_MESSAGE(pbSortCompare(&twin, &appleSort), "two sorts have the same name", "");
    EXPECT_ABORT(Ref name = pbSortName(&lowerCase), "pbNameUpperCaseOk( name, true )");
}

TEST(ObjectDatabase, ModuleCountsItsLiveSortsEvenWhileItIsOff) {
    const test::RestartedRuntime runtime(0);
    std::vector objects = {create(appleSort), create(appleSort), create(pearSort)};
    EXPECT_FALSE(Ref(pbSortSnapshot(&appleSort)));
    // The pear goes first and takes its sort with it, so the count falls from 2 to 1. It stays
    // there until the second apple is gone, since it counts sorts, not objects.
    for (const int64_t sorts : {2, 1, 1}) {
        EXPECT_EQ(owner.sorts, sorts);
        objects.pop_back();
    }
    EXPECT_EQ(owner.sorts, 0);
}

TEST(ObjectDatabase, ItsLockIsThereOnlyWhileItIsOn) {
    {
        const test::RestartedRuntime runtime(0);
        EXPECT_FALSE(pb___ObjOdbEnabled());
        EXPECT_ABORT(pb___ObjOdbLock(), "odbEnabled");
    }
    // The scope above has ended the first runtime before this one starts.
    const test::RestartedRuntime runtime(PB_RUNTIME_FLAG_OBJECT_DATABASE);
    EXPECT_TRUE(pb___ObjOdbEnabled());
    pb___ObjOdbLock();
    pb___ObjOdbUnlock();
}

TEST(ObjectDatabase, SnapshotsListTheLivingInOrderOfCreation) {
    const test::RestartedRuntime runtime(PB_RUNTIME_FLAG_OBJECT_DATABASE);
    std::vector apples = {create(appleSort), create(appleSort), create(appleSort), create(appleSort)};
    // Removes one from the middle, then the last, the first and finally the sole remaining object,
    // so that unlinking is tried at each position.
    for (const int index : {1, 2, 0, 0}) {
        EXPECT_EQ(liveObjects(&appleSort), std::vector<PbObj*>(apples.begin(), apples.end()));
        apples.erase(apples.begin() + index);
    }
    EXPECT_TRUE(liveObjects(&appleSort).empty());
    EXPECT_EQ(owner.sortsFirst, nullptr);

    const Ref vectors = pbSortSnapshot(pbVectorSort());
    for (PbVector* vector : pb::elements<PbVector>(vectors)) {
        // A snapshot of the vector sort is itself a vector, but it must not list itself.
        EXPECT_NE(vector, vectors.get());
    }
}

TEST(ObjectDatabase, ThreadsShareObjectsWhileSnapshotsAreTaken) {
    const test::RestartedRuntime runtime(PB_RUNTIME_FLAG_OBJECT_DATABASE);
    std::vector<Ref<PbObj>> shared(1000);
    for (Ref<PbObj>& object : shared) {
        object = create(appleSort);
    }

    // Each thread has its own references and drops them as it goes, so any of them may be the one that frees.
    std::array<std::vector<int64_t>, 8> ids;
    // One count for each thread and one for the main thread, which holds them back until it has
    // dropped its own references.
    std::latch start(ids.size() + 1);
    std::vector<std::jthread> threads;
    for (std::vector<int64_t>& seen : ids) {
        // The capture copies the vector, which gives the thread a reference of its own to each
        // object. The slot in ids is captured by reference, so that array must outlive the
        // threads.
        threads.emplace_back([&seen, &start, objects = shared]() mutable {
            start.arrive_and_wait();
            for (Ref<PbObj>& object : objects) {
                seen.push_back(pb___ObjUnique(Ref(pbObjRetain(object))));
                // Pears come and go meanwhile and may take over the ids of apples that were just
                // freed.
                object = create(pearSort);
                object = nullptr;
                if (seen.size() % 50 == 0) {
                    const Ref apples = pbSortSnapshot(&appleSort);
                    const Ref pears = pbSortSnapshot(&pearSort);
                }
            }
        });
    }
    shared.clear();
    start.count_down();
    // Destroying a jthread joins it, so the ids and counters below are read after all threads have
    // finished.
    threads.clear();

    for (const std::vector<int64_t>& seen : ids) {
        // An id must not change while somebody holds the object, so all threads have to see the
        // same sequence.
        EXPECT_EQ(seen, ids[0]);
    }
    EXPECT_EQ(owner.sorts, 0);
    EXPECT_EQ(owner.sortsFirst, nullptr);
}

TEST(ObjLog, LinesKeepTheirOrder) {
    const test::RestartedRuntime runtime(0);
    const Ref apple = create(appleSort);
    // There is no log until the first line is appended.
    EXPECT_FALSE(Ref(pb___ObjLog(apple)));
    pb___ObjLogAppend(apple, pb::string("größe"));
    pb___ObjLogAppend(apple, pb::string(""));
    pb___ObjLogAppend(apple, pb::string("last"));
    EXPECT_EQ(logOf(apple), (std::vector<std::string>{"größe", "", "last"}));
}

TEST(ObjLog, OriginIsTheCreatorsCallStack) {
    const test::RestartedRuntime runtime(withOrigins);
    void* caller = nullptr;
    const Ref apple = [&caller]() -> Ref<PbObj> {
        // The lambda notes where it will return to. That address belongs to the frame above the
        // creator, which is the second line of the logged stack.
        caller = __builtin_return_address(0);
        return pb___ObjCreate(sizeof(PbObj), &appleSort);
    }();
    const std::vector log = logOf(apple);
    ASSERT_GE(log.size(), 3u);
    EXPECT_TRUE(log[1].ends_with((std::ostringstream() << '[' << caller << ']').str())) << log[1];
    EXPECT_EQ(log.back(), "");
    // Strings get no origin even with the flag set.
    EXPECT_TRUE(logOf(pb::string("no origin").obj()).empty());
}

TEST(ObjLog, TextOfAnElementMayItselfWriteToALog) {
    const test::RestartedRuntime runtime(withOrigins);
    const Ref apple = create(appleSort);
    Ref elements = pbVectorCreate();
    pbVectorAppendObj(elements.slot(), pb::make<Wordy>().obj());
    // Asking the element for its text creates another Wordy, whose origin is logged while this
    // append is still under way.
    pb___ObjLogAppendVector(apple, elements);
    EXPECT_EQ(logOf(apple).back(), "wordy");
}

}  // namespace
