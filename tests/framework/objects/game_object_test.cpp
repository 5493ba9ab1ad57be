/*
 * Checks the value rules of a single game object: how priorities are narrowed, which state changes
 * are accepted, and how tags are stored and compared. The objects are made with a null list, so no
 * list updates or deletes them and they can live on the stack.
 */
#include "framework/objects/game_object.h"

#include <gtest/gtest.h>

#include <cstring>

namespace zubo {
namespace {

// The priority is held in a signed byte. 200 is 0xC8 and reads back as 200 - 256 = -56, while 261
// is 0x105 and keeps only its low byte, 5.
TEST(GameObject, PriorityKeepsTheLowEightBitsAsSigned) {
    GameObject object(nullptr);
    const struct Case { int value; int expected; } cases[] = {{200, -56}, {-1, -1}, {127, 127}, {128, -128}, {256 + 5, 5}};
    for (const Case& c : cases) {
        object.SetPriority(c.value);
        EXPECT_EQ(object.GetPriority(), c.expected) << c.value;
    }
}

// A request for state 0 is ignored, and state 3 is final: from there 0, 1 and 7 all leave 3 in
// place. Other changes go through, even from a state such as 7.
TEST(GameObject, SetStateIgnoresZeroAndNeverLeavesDeath) {
    const struct Case { int from; int to; int expected; } cases[] = {
        {1, 0, 1}, {2, 0, 2}, {1, 7, 7}, {7, 2, 2}, {1, 3, 3}, {3, 1, 3}, {3, 0, 3}, {3, 7, 3}};
    for (const Case& c : cases) {
        GameObject object(nullptr);
        object.SetState(c.from);
        object.SetState(c.to);
        EXPECT_EQ(object.GetState(), c.expected) << c.from << " -> " << c.to;
    }
    GameObject fresh(nullptr);
    EXPECT_EQ(fresh.GetState(), 0);
    fresh.SetState(0);
    EXPECT_EQ(fresh.GetState(), 0);
}

TEST(GameObject, TagsAreOwnedCopiesFoundByExactText) {
    GameObject object(nullptr);
    EXPECT_FALSE(object.HasTag("enemy"));
    EXPECT_EQ(object.GetTag(0), nullptr);
    char buffer[16];
    std::strcpy(buffer, "enemy");
    ASSERT_TRUE(object.AddTag(buffer));
    // Overwrites the caller's buffer after the tag was added. A tag that kept only the pointer
    // would now read "friend".
    std::strcpy(buffer, "friend");
    ASSERT_TRUE(object.AddTag("boss"));
    EXPECT_STREQ(object.GetTag(0), "enemy");
    EXPECT_STREQ(object.GetTag(1), "boss");
    EXPECT_EQ(object.GetTag(-1), nullptr);
    EXPECT_EQ(object.GetTag(2), nullptr);
    EXPECT_TRUE(object.HasTag("boss"));
    EXPECT_FALSE(object.HasTag("friend"));
    EXPECT_FALSE(object.HasTag("Boss"));
    EXPECT_TRUE(object.TagEquals("enemy", 0));
    EXPECT_FALSE(object.TagEquals("enemy", 1));
    EXPECT_FALSE(object.TagEquals("enemy", -1));
    EXPECT_FALSE(object.TagEquals("enemy", 2));
}

TEST(GameObject, NullTagNamesAreRefused) {
    GameObject object(nullptr);
    EXPECT_FALSE(object.AddTag(nullptr));
    // An empty string is a real tag at index 0, so the null arguments below are refused although
    // there is a tag to compare with. The null refused above took no index, which leaves index 1
    // empty.
    ASSERT_TRUE(object.AddTag(""));
    EXPECT_FALSE(object.HasTag(nullptr));
    EXPECT_FALSE(object.TagEquals(nullptr, 0));
    EXPECT_TRUE(object.TagEquals("", 0));
    EXPECT_EQ(object.GetTag(1), nullptr);
}

}  // namespace
}  // namespace zubo
