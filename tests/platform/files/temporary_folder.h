#pragma once
// A fresh host folder for one test, made by mkdtemp (so only this user may use it), removed after.
#include <filesystem>

#include <gtest/gtest.h>

#include "tests/support/temporary_folder.h"

namespace zubo::device {

class TemporaryFolderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(root_.empty()); }

    test::TemporaryFolder folder_;
    const std::filesystem::path root_ = folder_.Path();
};

}  // namespace zubo::device
