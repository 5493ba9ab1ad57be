// Device files that are not what they seem, and writes raced from outside, as users meet them: the
// real program started headless on a device folder of a test's own.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using zubo::test::ReadText;

const char kChoicePath[] = "My Documents\\ZuboClock\\skins\\ZuboClockData";

class DeviceFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(scratch_.Path().empty());
        fs::copy(ZUBO_BINARY_DIR "/device-template", Device(), fs::copy_options::recursive);
        std::ofstream(Choice()) << "1";
    }

    fs::path Device() const { return scratch_.Path() / "device"; }
    fs::path Skins() const { return Device() / "My Documents/ZuboClock/skins"; }
    fs::path Choice() const { return Skins() / "ZuboClockData"; }
    fs::path Write(const std::string& name, const std::string& text) const {
        std::ofstream(scratch_.Path() / name, std::ios::binary) << text;
        return scratch_.Path() / name;
    }
    zubo::test::ProgramRun Run(const std::vector<std::string>& options, const std::vector<std::string>& settings = {},
                               const std::vector<std::string>& prefix = {},
                               const std::function<void(pid_t)>& whileRunning = nullptr) const {
        std::vector<std::string> arguments(prefix.begin() + (prefix.empty() ? 0 : 1), prefix.end());
        for (const std::string& word : {std::string(ZUBO_BINARY_DIR "/zuboclock"), std::string("--headless"),
                                        std::string("--device"), Device().string()}) {
            arguments.push_back(word);
        }
        if (prefix.empty()) arguments.erase(arguments.begin());
        arguments.insert(arguments.end(), options.begin(), options.end());
        const std::string program = prefix.empty() ? ZUBO_BINARY_DIR "/zuboclock" : prefix.front();
        return zubo::test::RunProgram(program, arguments, zubo::test::Overridden(scratch_.Environment(), settings), "",
                                      whileRunning);
    }
    // Another user's view of the scratch folder: it may pass through it.
    void LetNobodyThrough() const { fs::permissions(scratch_.Path(), fs::perms(0755)); }
    static std::vector<std::string> AsNobody() {
        return {"/usr/bin/setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"};
    }
    // The shim is copied into the scratch folder, which another user can reach where the build tree
    // may not be (a clone in a private folder).
    std::vector<std::string> Preloaded(const std::string& setting) const {
        const fs::path shim = scratch_.Path() / "file_race_shim.so";
        std::error_code error;
        fs::copy_file(FILE_RACE_SHIM, shim, fs::copy_options::overwrite_existing, error);
        fs::permissions(shim, fs::perms(0755), error);
        // The sanitized runtime must come first unless told that a preloaded library may.
        return {"LD_PRELOAD=" + shim.string(), setting, "ASAN_OPTIONS=verify_asan_link_order=0"};
    }

    zubo::test::ScratchFolder scratch_;
};

TEST_F(DeviceFiles, AFifoInPlaceOfADeviceFileNeverHoldsTheClock) {
    const fs::path up = Write("up.txt", "wait 100\npress up\nwait 100\npress left\nwait 5000\nclose\n");
    for (const char* file : {"My Documents/ZuboClock/skins/ZuboClockData", "My Documents/ZuboClock/skins/.offered",
                             ".zuboclock-setup", "My Documents/ZuboClock/skins/Classic/Main.bmp",
                             "My Documents/ZuboClock/skins/Classic/Sprites.bmp"}) {
        const fs::path fifo = Device() / file;
        const std::string kept = ReadText(fifo);
        fs::remove(fifo);
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0) << file;
        const Clock::time_point start = Clock::now();
        const zubo::test::ProgramRun run = Run({"--script", up.string()});
        EXPECT_EQ(run.status, 0) << file << ": " << run.err;
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(10)) << file;
        std::error_code error;
        if (fs::is_fifo(fifo, error)) fs::remove(fifo);
        if (!kept.empty()) std::ofstream(fifo, std::ios::binary) << kept;
        std::ofstream(Choice()) << "1";
    }
}

TEST_F(DeviceFiles, ALinkSwappedInForTheSkinsFolderNeverLeadsTheWriteOutOfTheDevice) {
    const fs::path outside = scratch_.Path() / "outside";
    fs::create_directories(outside);
    const fs::path up = Write("up.txt", "wait 100\npress up\nwait 100\nclose\n");
    const zubo::test::ProgramRun run =
        Run({"--script", up.string()}, Preloaded("ZUBO_SHIM_SWAP=" + Skins().string() + ":" + outside.string()));
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(fs::is_symlink(Skins())) << "the shim did not swap the folder";
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_EQ(ReadText(Skins().string() + ".moved/ZuboClockData"), "2");
}

TEST_F(DeviceFiles, AChoiceThatCannotBeSavedIsSaidInOneLineWithStatus1) {
    const fs::path outside = scratch_.Path() / "outside choice";
    std::ofstream(outside) << "theirs";
    // Swapped for a link out of the device while the clock runs.
    const zubo::test::ProgramRun run = Run({}, {}, {}, [&](pid_t clock) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        fs::remove(Choice());
        fs::create_symlink(outside, Choice());
        kill(clock, SIGTERM);
    });
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, std::string("zuboclock: cannot save ") + kChoicePath + " on the device: Permission denied\n");
    EXPECT_EQ(ReadText(outside), "theirs");
}

TEST_F(DeviceFiles, TheInPlaceFallbackLeavesTheOldChoiceOrTheNew) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run the clock as a user (nobody) whose skins folder takes no new file";
    // The skins folder is root's, the choice nobody's: nobody can rewrite the file but make no new one.
    LetNobodyThrough();
    ASSERT_EQ(chown(Choice().c_str(), 65534, 65534), 0);
    ASSERT_EQ(std::system(("chown -R nobody:nogroup '" + scratch_.Runtime().string() + "'").c_str()), 0);
    const fs::path up = Write("up.txt", "wait 100\npress up\nwait 100\nclose\n");
    const auto names = [&] {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(Skins())) found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    };
    const std::vector<std::string> before = names();

    const zubo::test::ProgramRun saved = Run({"--script", up.string()}, {}, AsNobody());
    EXPECT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(ReadText(Choice()), "2");

    // Killed at its write, it leaves the old choice, never an empty or cut one.
    const zubo::test::ProgramRun killed = Run({"--script", up.string()}, Preloaded("ZUBO_SHIM_KILL=ZuboClockData"), AsNobody());
    EXPECT_EQ(killed.status, -1);
    EXPECT_EQ(ReadText(Choice()), "2");

    // A shorter choice could be cut by a kill between its write and its truncation: refused, and said.
    std::ofstream(Choice()) << "10";
    const zubo::test::ProgramRun shorter = Run({"--script", up.string()}, {}, AsNobody());
    EXPECT_EQ(shorter.status, 1);
    EXPECT_EQ(shorter.err, std::string("zuboclock: cannot save ") + kChoicePath +
                               " on the device: the folder takes no new file, and a shorter version written over the "
                               "file itself could be cut\n");
    EXPECT_EQ(ReadText(Choice()), "10");
    EXPECT_EQ(names(), before);
}

}  // namespace
