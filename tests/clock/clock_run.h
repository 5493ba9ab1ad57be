#pragma once
// Runs the real program headless on a device folder of its own and reads what a user would see:
// the exit status, the screenshots, the device's files and the run's statistics.
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/program_run.h"
#include "tests/support/shot_file.h"

namespace zubo::clocktest {

namespace fs = std::filesystem;

using test::ReadShot;
using test::ReadText;

class ClockRun : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = scratch_.Path();
        ASSERT_FALSE(root_.empty());
        fs::create_directories(Device() / "My Documents" / "ZuboClock");
        WriteDevice("My Documents/ZuboClock/ZuboClock.exe", "program");
    }

    fs::path Device() const { return root_ / "device"; }
    fs::path Skins() const { return Device() / "My Documents" / "ZuboClock" / "skins"; }
    fs::path Shot(const std::string& name) const { return root_ / (name + ".bmp"); }

    void WriteDevice(const std::string& relative, const std::string& text) const {
        fs::create_directories((Device() / relative).parent_path());
        std::ofstream(Device() / relative, std::ios::binary) << text;
    }
    void MakeSkins(std::initializer_list<const char*> names) const {
        for (const char* name : names) fs::create_directories(Skins() / name);
    }
    std::string SkinChoice() const { return ReadText(Skins() / "ZuboClockData"); }
    // The value of one line of the run's statistics; -1 when it is missing.
    int Statistic(const std::string& name) const {
        std::ifstream in(root_ / "stats");
        std::string key;
        int value = 0;
        while (in >> key >> value) {
            if (key == name) return value;
        }
        return -1;
    }

    // Starts the program with the script on its device, its standard error on errorFd when one is
    // given; returns the process id.
    pid_t Start(const std::string& script, const std::vector<std::string>& more = {}, int errorFd = -1) const {
        std::ofstream(root_ / "script") << script;
        std::vector<std::string> arguments = {"--headless", "--device",
                                              Device().string(), "--script", (root_ / "script").string()};
        arguments.insert(arguments.end(), more.begin(), more.end());
        test::Streams streams;
        if (errorFd >= 0) streams.passed = {{errorFd, 2}};
        std::vector<std::string> environment = scratch_.Environment();
        environment.push_back("ZUBO_STATS_FILE=" + (root_ / "stats").string());
        const pid_t pid = test::StartProgram(ZUBO_BINARY_DIR "/zuboclock", arguments,
                                             test::WithSanitizerSettings(environment), streams);
        EXPECT_GT(pid, 0);
        return pid;
    }

    // The exit status once the process ends within the time given; -1 (after killing it) otherwise.
    static int WaitFor(pid_t pid, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        return test::WaitForExit(pid, limit);
    }

    int Run(const std::string& script, const std::vector<std::string>& more = {}) const {
        return WaitFor(Start(script, more));
    }

    test::ScratchFolder scratch_;
    fs::path root_;
};

}  // namespace zubo::clocktest
