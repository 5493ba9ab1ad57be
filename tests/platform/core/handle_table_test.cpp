#include "platform/core/handle_table.h"

#include <gtest/gtest.h>

#include <set>

namespace zubo::device {
namespace {

TEST(HandleTable, RefusesStaleHandleAfterRemoval) {
    HandleTable<int> table(1);
    const auto handle = table.Add(std::make_unique<int>(7));
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(*table.Find(handle), 7);
    EXPECT_NE(table.Remove(handle), nullptr);
    EXPECT_EQ(table.Find(handle), nullptr);
    EXPECT_EQ(table.Remove(handle), nullptr);
    // The slot is reused, but the old handle still names nothing.
    const auto reused = table.Add(std::make_unique<int>(8));
    EXPECT_NE(reused, handle);
    EXPECT_EQ(table.Find(handle), nullptr);
    EXPECT_EQ(*table.Find(reused), 8);
}

TEST(HandleTable, RefusesHandlesOfAnotherTableAndMadeUpValues) {
    HandleTable<int> windows(1);
    HandleTable<int> pens(2);
    const auto window = windows.Add(std::make_unique<int>(1));
    EXPECT_EQ(pens.Find(window), nullptr);
    for (std::uintptr_t value : {std::uintptr_t{0}, std::uintptr_t{1}, window + 1, ~std::uintptr_t{0}}) {
        EXPECT_EQ(windows.Find(value), nullptr) << value;
    }
}

// Narrow widths spend a slot in a few steps: 3 slots of 4 generations make 12 handles, then none.
TEST(HandleTable, NeverHandsOutAValueTwiceAndRunsOutInstead) {
    HandleTable<int, 2, 2> table(1);
    const auto kept = table.Add(std::make_unique<int>(-1));
    std::set<std::uintptr_t> given{kept};
    const auto addAndRemove = [&](int times) {
        for (int k = 0; k < times; ++k) {
            const auto handle = table.Add(std::make_unique<int>(k));
            ASSERT_NE(handle, 0u) << k;
            EXPECT_TRUE(given.insert(handle).second) << "handed out twice: " << handle;
            table.Remove(handle);
        }
    };
    addAndRemove(8);
    // The second and third slots are retired and the first holds kept: nothing is left to give.
    EXPECT_EQ(table.Add(std::make_unique<int>(9)), 0u);
    EXPECT_EQ(*table.Find(kept), -1);
    EXPECT_NE(table.Remove(kept), nullptr);
    addAndRemove(3);
    EXPECT_EQ(table.Add(std::make_unique<int>(9)), 0u);
    EXPECT_EQ(given.size(), 12u);
    for (std::uintptr_t handle : given) EXPECT_EQ(table.Find(handle), nullptr) << handle;
    EXPECT_EQ(table.Count(), 0u);
}

}  // namespace
}  // namespace zubo::device
