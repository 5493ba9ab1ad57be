#pragma once
// Runs the real program headless on a device folder of its own and reads what a user would see:
// the exit status, the screenshots, the device's files and the run's statistics.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/child_process.h"

extern char** environ;

namespace zubo::clocktest {

namespace fs = std::filesystem;

inline std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The 240 x 320 pixels of a 24-bit bottom-up BMP screenshot as 0xRRGGBB, top row first.
inline std::vector<std::uint32_t> ReadShot(const fs::path& file) {
    const std::string bytes = ReadText(file);
    std::vector<std::uint32_t> pixels;
    constexpr std::size_t kRow = 240 * 3;
    if (bytes.size() != 54 + kRow * 320) return pixels;
    for (int y = 0; y < 320; ++y) {
        const auto* row = reinterpret_cast<const unsigned char*>(bytes.data()) + 54 + (319 - y) * kRow;
        for (int x = 0; x < 240; ++x) pixels.push_back(row[x * 3 + 2] << 16 | row[x * 3 + 1] << 8 | row[x * 3]);
    }
    return pixels;
}

class ClockRun : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("zubo_clock_" + std::to_string(getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(Device() / "My Documents" / "ZuboClock");
        WriteDevice("My Documents/ZuboClock/ZuboClock.exe", "program");
    }
    void TearDown() override { fs::remove_all(root_); }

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
        std::vector<std::string> arguments = {ZUBO_BINARY_DIR "/zuboclock", "--headless", "--device",
                                              Device().string(), "--script", (root_ / "script").string()};
        arguments.insert(arguments.end(), more.begin(), more.end());
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        // Copies of the program meet in the runtime folder: a private one of the test's own.
        fs::create_directories(root_ / "run");
        fs::permissions(root_ / "run", fs::perms::owner_all, fs::perm_options::replace);
        std::vector<std::string> environment = {"ZUBO_STATS_FILE=" + (root_ / "stats").string(),
                                                "HOME=" + root_.string(), "XDG_DATA_HOME=" + root_.string(),
                                                "XDG_RUNTIME_DIR=" + (root_ / "run").string()};
        for (char** variable = environ; *variable; ++variable) {
            const std::string text = *variable;
            if (text.rfind("ZUBO_STATS_FILE=", 0) != 0 && text.rfind("HOME=", 0) != 0 && text.rfind("XDG_DATA_HOME=", 0) != 0 &&
                text.rfind("XDG_RUNTIME_DIR=", 0) != 0) {
                environment.push_back(text);
            }
        }
        std::vector<char*> envp;
        for (std::string& variable : environment) envp.push_back(variable.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (errorFd >= 0) posix_spawn_file_actions_adddup2(&actions, errorFd, 2);
        pid_t pid = -1;
        EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

    // The exit status once the process ends within the time given; -1 (after killing it) otherwise.
    static int WaitFor(pid_t pid, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        return test::WaitForExit(pid, limit);
    }

    int Run(const std::string& script, const std::vector<std::string>& more = {}) const {
        return WaitFor(Start(script, more));
    }

    fs::path root_;
};

}  // namespace zubo::clocktest
