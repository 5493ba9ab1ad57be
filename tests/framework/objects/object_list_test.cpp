/*
 * Checks how an object list stores, orders, updates and deletes the objects it owns. Probe objects
 * append their per-frame calls and deletions to a shared log, and the tests compare that log with
 * the raw slot array after an update. Objects are made with new and handed over: the list deletes
 * them when they die, on Clear or at its own destruction. The last tests use the global list that
 * default-constructed objects join.
 */
#include "framework/objects/object_list.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "tests/framework/objects/probe_object.h"

namespace zubo {
namespace {

// Copies the whole array, empty slots included, so the size of the result is the capacity and not
// the object count. Being a copy, it stays usable after the list grows or is cleared.
std::vector<GameObject*> Slots(const ObjectList& list) {
    GameObject** slots = nullptr;
    std::int32_t capacity = 0;
    list.GetSlots(&slots, &capacity);
    return std::vector<GameObject*>(slots, slots + capacity);
}

// The log is shared by the whole process. TearDown runs before the list member is destroyed, and
// objects still in the list then log their deletion, so SetUp has to empty the log as well.
class ObjectListTest : public ::testing::Test {
protected:
    void SetUp() override { TakeLog(); }
    void TearDown() override { TakeLog(); }
    ObjectList list;
};

TEST_F(ObjectListTest, SlotsDoubleWhenFull) {
    EXPECT_EQ(Slots(list), std::vector<GameObject*>(10, nullptr));
    std::vector<GameObject*> added;
    // Ten objects fill the initial slots without growth; the 11th doubles them to 20 and the 21st
    // to 40. Objects keep the order of adding, with null in the slots behind them.
    const struct Step { int objects; std::size_t capacity; } steps[] = {{10, 10}, {11, 20}, {20, 20}, {21, 40}};
    for (const Step& step : steps) {
        while (static_cast<int>(added.size()) < step.objects) added.push_back(new ProbeObject(&list, "o"));
        const std::vector<GameObject*> slots = Slots(list);
        ASSERT_EQ(slots.size(), step.capacity);
        for (std::size_t i = 0; i < slots.size(); ++i) EXPECT_EQ(slots[i], i < added.size() ? added[i] : nullptr) << i;
    }
    list.Clear();
    EXPECT_EQ(Slots(list), std::vector<GameObject*>(10, nullptr));
    // No update has run, so the log holds just one deletion for each of the 21 objects.
    EXPECT_EQ(TakeLog().size(), 21u);
}

TEST_F(ObjectListTest, DeadObjectIsDeletedInTheUpdateThatSeesItAndSurvivorsMoveUp) {
    for (int dying = 0; dying < 3; ++dying) {
        ProbeObject* objects[] = {new ProbeObject(&list, "a"), new ProbeObject(&list, "b"), new ProbeObject(&list, "c")};
        objects[dying]->SetState(3);
        // Drops the deletions that Clear logged at the end of the previous round.
        TakeLog();
        list.Update();
        // Survivors are called in slot order and the deletion comes after the walk: with dying = 1
        // the log reads "1 a", "1 c", "delete b".
        std::vector<std::string> expected;
        for (int i = 0; i < 3; ++i) {
            if (i != dying) expected.push_back("1 " + objects[i]->name);
        }
        // The dead object's memory is gone by now, so its name is rebuilt from the index instead
        // of read from the object.
        expected.push_back("delete " + std::string(1, static_cast<char>('a' + dying)));
        EXPECT_EQ(TakeLog(), expected);
        const std::vector<GameObject*> slots = Slots(list);
        EXPECT_EQ(list.CountObjects(), 2);
        EXPECT_NE(slots[0], nullptr);
        EXPECT_NE(slots[1], nullptr);
        // A new object landing at index 2 shows that the two survivors closed the gap.
        ProbeObject* next = new ProbeObject(&list, "d");
        EXPECT_EQ(Slots(list)[2], next);
        list.Clear();
    }
}

// The first update still walks in the order of adding, so "late" runs last despite its lower
// priority; the new order takes effect in the second. TakeLog empties the log in between, so
// front() belongs to the second update alone.
TEST_F(ObjectListTest, LowerPriorityAddedLateRunsLastThenFirst) {
    new ProbeObject(&list, "a", 10);
    new ProbeObject(&list, "b", 10);
    new ProbeObject(&list, "late", 5);
    list.Update();
    EXPECT_EQ(TakeLog().back(), "1 late");
    list.Update();
    EXPECT_EQ(TakeLog().front(), "1 late");
}

TEST_F(ObjectListTest, OnlyAFirstPriorityOfMinus128ForcesASortEveryUpdate) {
    // The walk reads each priority once; a sort reads them again.
    for (const int first : {-128, -127}) {
        ProbeObject* low = new ProbeObject(&list, "low", first);
        ProbeObject* high = new ProbeObject(&list, "high", 0);
        for (int update = 0; update < 3; ++update) {
            low->priorityReads = 0;
            high->priorityReads = 0;
            list.Update();
            // Two objects read once each make 2 reads, so a higher total means that the comparison
            // ran too. Both rounds start in ascending order, so no sort is needed to put them
            // right.
            const bool sorted = low->priorityReads + high->priorityReads > 2;
            EXPECT_EQ(sorted, first == -128) << first << " update " << update;
        }
        list.Clear();
    }
}

TEST_F(ObjectListTest, EmptySlotsSortAfterOccupiedOnes) {
    ProbeObject occupied(nullptr, "x", -128);
    GameObject* const empty = nullptr;
    GameObject* const full = &occupied;
    // The comparison takes the addresses of two slots, in the manner of a qsort callback, so each
    // slot is modelled by a pointer variable.
    EXPECT_EQ(ObjectList::ComparePriority(&empty, &empty), 0);
    EXPECT_EQ(ObjectList::ComparePriority(&empty, &full), 1);
    EXPECT_EQ(ObjectList::ComparePriority(&full, &empty), -1);
    EXPECT_EQ(ObjectList::ComparePriority(&full, &full), 0);
    ProbeObject higher(nullptr, "y", 127);
    GameObject* const other = &higher;
    // The priorities -128 and 127 differ by 255, yet the result is only the sign of the order,
    // with the lower value first.
    EXPECT_EQ(ObjectList::ComparePriority(&full, &other), -1);
    EXPECT_EQ(ObjectList::ComparePriority(&other, &full), 1);
    TakeLog();
}

TEST_F(ObjectListTest, UpdateCallsTheOperationOfEachStateAndKeepsOtherStates) {
    ProbeObject* one = new ProbeObject(&list, "one");
    ProbeObject* two = new ProbeObject(&list, "two");
    ProbeObject* seven = new ProbeObject(&list, "seven");
    two->SetState(2);
    seven->SetState(7);
    list.Update();
    // State 7 has no per-frame operation: the object logs nothing but remains in the list.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"1 one", "2 two"}));
    EXPECT_TRUE(list.Contains(seven));
    EXPECT_TRUE(list.Contains(one));
}

// Adds objects from inside its per-frame operation, enough to make the slots grow.
class Spawner : public ProbeObject {
public:
    using ProbeObject::ProbeObject;
    // The flag limits the spawner to one batch; without it every update would add ten more. The
    // base call comes first so that the spawner's own entry is logged before the children exist.
    void OnFrameState1() override {
        ProbeObject::OnFrameState1();
        if (spawned) return;
        spawned = true;
        for (int i = 0; i < 10; ++i) new ProbeObject(list_, "child");
    }
    // Set by the test after construction, because the inherited constructor does not store the
    // owner here.
    ObjectList* list_ = nullptr;
    bool spawned = false;
};

// The spawner and ten children make 11 objects, so the slots grow from 10 to 20 in the middle of
// the walk. The walk must therefore pick up the current array and capacity after each call, or it
// would miss the child in slot 10.
TEST_F(ObjectListTest, ObjectsAddedDuringTheWalkAreVisitedInTheSameWalk) {
    Spawner* spawner = new Spawner(&list, "spawner");
    spawner->list_ = &list;
    list.Update();
    const std::vector<std::string> log = TakeLog();
    ASSERT_EQ(log.size(), 11u);
    EXPECT_EQ(log.back(), "1 child");
    EXPECT_EQ(Slots(list).size(), 20u);
}

TEST_F(ObjectListTest, ContainsCountsAndSlotsOfASmallList) {
    ProbeObject* first = new ProbeObject(&list, "first");
    ProbeObject* second = new ProbeObject(&list, "second");
    // Lives on the stack and must stay out of the list, which would delete it.
    ProbeObject stranger(nullptr, "stranger");
    EXPECT_EQ(list.CountObjects(), 2);
    EXPECT_TRUE(list.Contains(first));
    EXPECT_TRUE(list.Contains(second));
    // Null counts as contained while eight of the ten slots are empty, so a caller cannot use
    // Contains to reject a null pointer.
    EXPECT_TRUE(list.Contains(nullptr));
    EXPECT_FALSE(list.Contains(&stranger));
    EXPECT_EQ(Slots(list).size(), 10u);
}

// Before it is added, the object is in state 0 and belongs to the test; Add moves it to state 1
// and hands its deletion to the list.
TEST_F(ObjectListTest, ObjectWithoutAListJoinsInStateOneWhenAdded) {
    ProbeObject* loose = new ProbeObject(nullptr, "loose");
    EXPECT_EQ(loose->GetState(), 0);
    EXPECT_FALSE(list.Contains(loose));
    list.Add(loose);
    EXPECT_EQ(loose->GetState(), 1);
    EXPECT_TRUE(list.Contains(loose));
}

TEST(GlobalObjectList, DefaultConstructedObjectsRegisterWithIt) {
    GameObject* object = new GameObject();
    EXPECT_EQ(object->GetState(), 1);
    EXPECT_TRUE(g_objects.Contains(object));
    // Deletes the object, which must not be used afterwards, and leaves the global list empty for
    // later tests.
    g_objects.Clear();
    EXPECT_EQ(g_objects.CountObjects(), 0);
}

// Says on stderr that it was deleted, so that the exit of a child process shows it.
class LoudObject : public GameObject {
public:
    ~LoudObject() override { std::fputs("deleted", stderr); }
};

// The body runs in a child process, where std::exit destroys global objects and with them the
// list. The anchored pattern accepts a single "deleted": a second deletion would print the word
// twice, and none would leave the output empty.
TEST(GlobalObjectList, ExitDeletesWhatIsLeftExactlyOnce) {
    EXPECT_EXIT(
        {
            new LoudObject();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "^deleted$");
}

}  // namespace
}  // namespace zubo
