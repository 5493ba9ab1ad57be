/*
 * Offers a gtest fixture whose SetUp makes a uniquely named folder under /tmp and registers it
 * with SetDeviceFolder, so that device paths resolve below it. MakeFile and MakeFolder fill it
 * directly through the host file system, without the device functions under test.
 */
#pragma once
// A fresh host folder that is the device's storage for one test, removed afterwards.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/files/device_folder.h"

namespace zubo::device {

class DeviceTree : public ::testing::Test {
protected:
    void SetUp() override {
        char templ[] = "/tmp/zubo-files-XXXXXX";
        // mkdtemp writes the final name over the X's, so it needs a writable array.
        ASSERT_NE(mkdtemp(templ), nullptr);
        root_ = templ;
        SetDeviceFolder(root_.string());
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    void MakeFile(const std::string& relative, const std::string& content = "x") {
        // An ofstream creates no folders, so the parents come first.
        std::filesystem::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative) << content;
    }
    void MakeFolder(const std::string& relative) { std::filesystem::create_directories(root_ / relative); }

    std::filesystem::path root_;
};

}  // namespace zubo::device
