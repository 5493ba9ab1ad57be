/*
 * Checks an array that takes fresh storage for each appended element and clamps the index when
 * read. The tests use its public elements and count directly, also to set up a full array without
 * filling one.
 */
#include "framework/support/grow_array.h"

#include <gtest/gtest.h>

#include <limits>

namespace zubo {
namespace {

TEST(GrowArray, StartsEmptyWithNoStorage) {
    const GrowArray<int> array;
    EXPECT_EQ(array.elements, nullptr);
    EXPECT_EQ(array.count, 0);
    // Reading an empty array gives the zero value of the element type: 0, or null for a pointer.
    EXPECT_EQ(array.At(0), 0);
    EXPECT_EQ(GrowArray<const char*>().At(3), nullptr);
}

TEST(GrowArray, AppendGrowsByOneAndKeepsOrder) {
    GrowArray<int> array;
    for (int value = 10; value < 15; ++value) {
        const int* before = array.elements;
        ASSERT_TRUE(array.Append(value));
        EXPECT_NE(array.elements, before);  // fresh storage of count + 1 elements each time
        EXPECT_EQ(array.count, value - 9);
    }
    for (int i = 0; i < 5; ++i) EXPECT_EQ(array.elements[i], 10 + i);
}

TEST(GrowArray, AtClampsTheIndex) {
    GrowArray<int> array;
    for (int value : {7, 8, 9}) ASSERT_TRUE(array.Append(value));
    const struct Case { int index; int expected; } cases[] = {
        {-5, 7}, {-1, 7}, {0, 7}, {1, 8}, {2, 9}, {3, 9}, {std::numeric_limits<int>::max(), 9}};
    for (const Case& c : cases) EXPECT_EQ(array.At(c.index), c.expected) << c.index;
}

TEST(GrowArray, AppendRefusesToGrowPastTheLargestCount) {
    GrowArray<int> array;
    // A full count with no storage behind it: Append has to refuse by the count before it
    // allocates or copies.
    array.count = std::numeric_limits<std::int32_t>::max();
    EXPECT_FALSE(array.Append(1));
    EXPECT_EQ(array.elements, nullptr);
    EXPECT_EQ(array.count, std::numeric_limits<std::int32_t>::max());
    // The count agrees with the null storage again before the array is destroyed.
    array.count = 0;
}

}  // namespace
}  // namespace zubo
