#pragma once
// A fresh host folder for one test, made by mkdtemp (so only this user may use it), removed after.
#include <stdlib.h>

#include <filesystem>

#include <gtest/gtest.h>

namespace zubo::device {

class TemporaryFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/zubo-test-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        root_ = name;
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    std::filesystem::path root_;
};

}  // namespace zubo::device
