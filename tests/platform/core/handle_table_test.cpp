#include "platform/core/handle_table.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace zubo::device
