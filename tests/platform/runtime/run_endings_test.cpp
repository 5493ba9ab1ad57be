// The real program headless, ended every way a run can end: by a stop signal or --close in the
// middle of its script, with stop signals ignored from the start, and against a copy that closes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "tests/support/clock_device.h"
#include "tests/support/program_run.h"
#include "tests/support/wait_until.h"

namespace {

namespace fs = std::filesystem;

using zubo::test::WaitUntil;

using Clock = std::chrono::steady_clock;
using zubo::test::ReadText;

class RunEndings : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = scratch_.Path();
        ASSERT_FALSE(folder_.empty());
        zubo::test::MakeClockDevice(folder_ / "device", {"First"});
    }

    fs::path SkinChoiceFile() const { return folder_ / "device" / "My Documents" / "ZuboClock" / "skins" / "ZuboClockData"; }

    fs::path Write(const std::string& name, const std::string& text) const {
        std::ofstream(folder_ / name, std::ios::binary) << text;
        return folder_ / name;
    }

    std::vector<std::string> Headless(std::vector<std::string> more = {}) const {
        std::vector<std::string> arguments = {"--headless", "--mute", "--device", (folder_ / "device").string()};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return arguments;
    }

    // Starts program (the clock unless named) with its standard error in the file err.
    pid_t Start(const std::vector<std::string>& arguments, const std::string& err, const std::string& program = kClock,
                const std::vector<std::string>& extraEnvironment = {}) const {
        return zubo::test::StartProgram(
            program, arguments,
            zubo::test::WithSanitizerSettings(zubo::test::Overridden(scratch_.Environment(), extraEnvironment)),
            {{}, {}, folder_ / err, {}});
    }

    static bool Running(pid_t pid) {
        return WaitUntil([&] { return zubo::test::CatchesSignal(pid, SIGTERM); });
    }

    static int Finish(pid_t pid) { return zubo::test::WaitForExit(pid, std::chrono::seconds(30)); }

    static constexpr const char* kClock = ZUBO_BINARY_DIR "/zuboclock";
    zubo::test::ScratchFolder scratch_;
    fs::path folder_;
};

// A run whose script did not get to its end exits 1 and says where it was; one that ran its script
// through exits 0 for the same signal.
TEST_F(RunEndings, AScriptCutShortByASignalOrByCloseEndsWithStatus1) {
    // Two thousand seconds of device time: no machine plays them before the signal comes.
    const fs::path script = Write("long.txt", "# long\nwait 2000000\nshot " + (folder_ / "never.png").string() + "\nclose\n");
    for (const int signal : {SIGTERM, SIGHUP, SIGINT, 0}) {
        const pid_t clock = Start(Headless({"--script", script.string()}), "err");
        ASSERT_TRUE(Running(clock)) << signal;
        // Into the long wait of line 2, which virtual time takes a long while to play.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        if (signal != 0) {
            kill(clock, signal);
        } else {
            EXPECT_EQ(Finish(Start(Headless({"--close"}), "close_err")), 0);
        }
        EXPECT_EQ(Finish(clock), 1) << signal;
        EXPECT_EQ(ReadText(folder_ / "err"), "zuboclock: the clock was closed before its script ended (at line 2)\n") << signal;
        EXPECT_FALSE(fs::exists(folder_ / "never.png"));
        // It closed the regular way: the skin choice is written.
        EXPECT_EQ(ReadText(SkinChoiceFile()), "0");
    }
    const pid_t done = Start(Headless({"--script", Write("short.txt", "wait 10\n").string()}), "err");
    ASSERT_TRUE(Running(done));
    // Once its script has ended the clock runs on host time, with nothing left undone.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    kill(done, SIGTERM);
    EXPECT_EQ(Finish(done), 0);
    EXPECT_EQ(ReadText(folder_ / "err"), "");
}

// Under nohup, or after `trap '' INT`, the signal the shell ignored does not end the clock.
TEST_F(RunEndings, StopSignalsIgnoredAtTheStartStayIgnored) {
    for (const int signal : {SIGHUP, SIGINT, SIGTERM}) {
        std::string command = "trap '' " + std::to_string(signal) + "; exec " + kClock;
        for (const std::string& word : Headless()) command += " '" + word + "'";
        const pid_t clock = Start({"-c", command}, "err", "/bin/sh");
        const int other = signal == SIGTERM ? SIGINT : SIGTERM;
        ASSERT_TRUE(WaitUntil([&] { return zubo::test::CatchesSignal(clock, other); })) << signal;
        EXPECT_FALSE(zubo::test::CatchesSignal(clock, signal)) << signal;
        kill(clock, signal);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_EQ(waitpid(clock, nullptr, WNOHANG), 0) << "the ignored signal " << signal << " ended the clock";
        kill(clock, other);
        EXPECT_EQ(Finish(clock), 0) << signal;
        EXPECT_EQ(ReadText(folder_ / "err"), "") << signal;
    }
}

// A start that meets the first copy while it saves on its way out (its fsync held for two seconds
// by strace) waits for it and then runs; --close then finds it running.
TEST_F(RunEndings, AStartAgainstACopyThatIsClosingWaitsForItAndRuns) {
    if (std::system("strace -qq -o /dev/null true 2>/dev/null") != 0) GTEST_SKIP() << "strace cannot trace here";
    std::vector<std::string> traced = {"-f", "-qq", "-o", "/dev/null", "-e", "trace=fsync", "-e",
                                       "inject=fsync:delay_enter=2000000", kClock};
    for (const std::string& word : Headless()) traced.push_back(word);
    // The leak check refuses to run under a tracer.
    const pid_t strace = Start(traced, "first_err", "strace", {"ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_GT(strace, 0);
    pid_t first = 0;
    ASSERT_TRUE(WaitUntil([&] {
        first = std::atoi(ReadText("/proc/" + std::to_string(strace) + "/task/" + std::to_string(strace) + "/children").c_str());
        return first > 0 && zubo::test::CatchesSignal(first, SIGTERM);
    }));
    kill(first, SIGTERM);
    // Well inside its slow save.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto started = Clock::now();
    const pid_t second = Start(Headless(), "second_err");
    ASSERT_TRUE(Running(second)) << ReadText(folder_ / "second_err");
    const auto took = Clock::now() - started;
    EXPECT_EQ(Finish(strace), 0) << ReadText(folder_ / "first_err");
    EXPECT_GT(took, std::chrono::milliseconds(1200)) << "the second start did not wait for the first to end";
    EXPECT_EQ(waitpid(second, nullptr, WNOHANG), 0) << ReadText(folder_ / "second_err");
    EXPECT_EQ(Finish(Start(Headless({"--close"}), "close_err")), 0) << ReadText(folder_ / "close_err");
    EXPECT_EQ(Finish(second), 0);
    EXPECT_EQ(ReadText(folder_ / "second_err"), "");
}

}  // namespace
