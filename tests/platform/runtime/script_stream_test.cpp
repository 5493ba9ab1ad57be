// The real program with scripts that come as streams: from a pipe that stays open, from a FIFO,
// endless, with lines too long, and with names that are not what they seem.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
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

using zubo::test::ReadText;

// The peak resident memory of a running process, in kB; 0 once it is gone.
long PeakMemoryKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
    }
    return 0;
}

// Writes all of text to fd; false when the reader went away.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(fd, text.data(), text.size());
        if (written <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The program headless on a device with two skins and the skin choice 0, in a folder of its own.
class ScriptStream : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = scratch_.Path();
        ASSERT_FALSE(folder_.empty());
        zubo::test::MakeClockDevice(folder_ / "device", {"First", "Second"});
        signal(SIGPIPE, SIG_IGN);
    }

    void TearDown() override {
        if (writeEnd_ >= 0) close(writeEnd_);
        if (child_ > 0) zubo::test::WaitForExit(child_, std::chrono::seconds(10));
    }

    fs::path SkinChoiceFile() const { return folder_ / "device" / "My Documents" / "ZuboClock" / "skins" / "ZuboClockData"; }

    fs::path Write(const std::string& name, const std::string& text) const {
        const fs::path file = folder_ / name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    std::vector<std::string> Headless(std::vector<std::string> more) const {
        std::vector<std::string> arguments = {"--headless", "--mute", "--device", (folder_ / "device").string()};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return arguments;
    }

    zubo::test::ProgramRun Run(const std::vector<std::string>& arguments) const {
        return zubo::test::RunProgram(program_, arguments, scratch_.Environment());
    }

    // Starts the program with --script - on a pipe that the test writes through writeEnd_.
    void StartOnPipe(std::vector<std::string> more = {}) {
        int fds[2];
        ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
        writeEnd_ = fds[1];
        more.insert(more.end(), {"--script", "-"});
        StartWith(Headless(more), {{}, {}, folder_ / "err", {{fds[0], 0}}});
        close(fds[0]);
    }

    void StartWith(const std::vector<std::string>& arguments, const zubo::test::Streams& streams) {
        child_ = zubo::test::StartProgram(program_, arguments, zubo::test::WithSanitizerSettings(scratch_.Environment()),
                                          streams);
        ASSERT_GT(child_, 0);
    }

    // Whether the started program got past its start: it takes stop signals.
    bool Running() const { return WaitUntil([&] { return zubo::test::CatchesSignal(child_, SIGTERM); }); }

    int Finish() {
        const int status = zubo::test::WaitForExit(child_, std::chrono::seconds(30));
        child_ = -1;
        return status;
    }

    void CloseInput() {
        close(writeEnd_);
        writeEnd_ = -1;
    }

    zubo::test::ScratchFolder scratch_;
    fs::path folder_;
    std::string program_ = ZUBO_BINARY_DIR "/zuboclock";
    pid_t child_ = -1;
    int writeEnd_ = -1;
};

// The clock plays each line as it comes: a shot is written while the pipe is still open.
TEST_F(ScriptStream, APipeIsPlayedAsItsLinesCome) {
    StartOnPipe();
    const fs::path shot = folder_ / "early.png";
    ASSERT_TRUE(WriteAll(writeEnd_, "wait 10\nshot " + shot.string() + "\n"));
    EXPECT_TRUE(WaitUntil([&] { return fs::exists(shot); })) << "the shot waited for the end of the script";
    ASSERT_TRUE(WriteAll(writeEnd_, "close\n"));
    CloseInput();
    EXPECT_EQ(Finish(), 0);
    EXPECT_EQ(ReadText(folder_ / "err"), "");
}

// A clock waiting for its next line still answers the other copies: --close closes it, and the
// run says its script had not ended.
TEST_F(ScriptStream, AClockWaitingForALineIsClosedByAnotherCopy) {
    StartOnPipe();
    ASSERT_TRUE(WriteAll(writeEnd_, "wait 10\n"));
    ASSERT_TRUE(Running());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const zubo::test::ProgramRun closer = Run(Headless({"--close"}));
    EXPECT_EQ(closer.status, 0) << closer.err;
    EXPECT_EQ(Finish(), 1);
    EXPECT_EQ(ReadText(folder_ / "err"), "zuboclock: the clock was closed before its script ended (at line 1)\n");
}

// Tens of megabytes through the pipe cost the clock no more memory than a few, and a line past the
// bound ends the run with its number.
TEST_F(ScriptStream, AnEndlessPipeCostsTheMemoryOfALineAndATooLongLineEndsTheRun) {
    StartOnPipe();
    const std::string comment = "# " + std::string(998, 'x') + "\n";
    std::string megabyte;
    for (int i = 0; i < 1024; ++i) megabyte += comment;
    ASSERT_TRUE(WriteAll(writeEnd_, megabyte));
    ASSERT_TRUE(Running());
    ASSERT_TRUE(WriteAll(writeEnd_, "wait 1\n"));
    const long early = PeakMemoryKb(child_);
    for (int i = 0; i < 48; ++i) ASSERT_TRUE(WriteAll(writeEnd_, megabyte));
    ASSERT_TRUE(WriteAll(writeEnd_, "wait 1\n"));
    // A pipe holds 64 kB: once the writes are through, the clock has read all but that much.
    const long late = PeakMemoryKb(child_);
    EXPECT_LT(late - early, 8 * 1024) << "peak " << early << " kB, then " << late << " kB after 48 MB more";
    WriteAll(writeEnd_, "wait 1\n# " + std::string(4100, 'y') + "\nclose\n");
    CloseInput();
    EXPECT_EQ(Finish(), 2);
    EXPECT_EQ(ReadText(folder_ / "err"), "zuboclock: script line 50180: longer than 4096 bytes\n");
}

// A FIFO opens without waiting for its writer: the clock runs at once and plays what comes later.
TEST_F(ScriptStream, AFifoNobodyWritesYetLetsTheClockStart) {
    const fs::path fifo = folder_ / "script.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    StartWith(Headless({"--script", fifo.string()}), {{}, {}, folder_ / "err", {}});
    EXPECT_TRUE(Running());
    std::ofstream(fifo) << "wait 10\nclose\n";
    EXPECT_EQ(Finish(), 0);
    EXPECT_EQ(ReadText(folder_ / "err"), "");
}

// A script file is still checked whole before the program starts: a bad or too long line anywhere
// in it is refused with its number, and no command of it runs.
TEST_F(ScriptStream, AFileWithALineTooLongIsRefusedBeforeTheStart) {
    const fs::path shot = folder_ / "never.png";
    const std::string fine = "# " + std::string(4094, 'x');  // 4096 bytes: the longest line
    const struct Case {
        std::string script;
        std::string err;
    } cases[] = {
        {"shot " + shot.string() + "\n" + fine + "\nwait 10\n" + std::string(4097, ' ') + "\nclose\n",
         "zuboclock: script line 4: longer than 4096 bytes\n"},
        {"shot " + shot.string() + "\n" + std::string(8 << 20, 'a'), "zuboclock: script line 2: longer than 4096 bytes\n"},
        {"shot " + shot.string() + "\n" + fine + "\nwait x\n", "zuboclock: script line 3: \"x\" is not a number of milliseconds\n"},
    };
    for (const Case& c : cases) {
        const zubo::test::ProgramRun run = Run(Headless({"--script", Write("long.txt", c.script).string()}));
        EXPECT_EQ(run.status, 2) << c.err;
        EXPECT_EQ(run.err, c.err);
        EXPECT_FALSE(fs::exists(shot)) << c.err;
    }
    EXPECT_EQ(Run(Headless({"--script", Write("fine.txt", fine + "\nclose").string()})).status, 0);
}

// A press or a key on the script's first line counts: the clock's start-up does not take it for
// the key that started the program.
TEST_F(ScriptStream, InputOnTheFirstLineCounts) {
    for (const char* script : {"press up\nwait 100\nclose\n", "key up down\nwait 100\nkey up up\nwait 100\nclose\n"}) {
        std::ofstream(SkinChoiceFile()) << "0";
        const zubo::test::ProgramRun run = Run(Headless({"--script", Write("first.txt", script).string()}));
        EXPECT_EQ(run.status, 0) << script;
        EXPECT_EQ(ReadText(SkinChoiceFile()), "1") << script;
    }
    // An exit key on the first line ends the clock: the shot after it is never taken.
    const fs::path shot = folder_ / "after.png";
    const zubo::test::ProgramRun left =
        Run(Headless({"--script", Write("left.txt", "press left\nwait 2000\nshot " + shot.string() + "\nclose\n").string()}));
    EXPECT_EQ(left.status, 0);
    EXPECT_FALSE(fs::exists(shot));
}

// A NUL or another control byte in a shot's name is refused; before, the name ended at the NUL and
// the picture replaced notes.txt.
TEST_F(ScriptStream, ShotNamesWithControlBytesAreRefused) {
    const fs::path notes = Write("notes.txt", "my notes\n");
    const std::string base = (folder_ / "notes.txt").string();
    for (const std::string& name : {base + std::string(1, '\0') + ".png", base + "\x1b.png", base + "\x7f.bmp"}) {
        const zubo::test::ProgramRun run = Run(Headless({"--script", Write("nul.txt", "shot " + name + "\nclose\n").string()}));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "zuboclock: script line 1: a shot's file name must not hold control characters\n");
    }
    const zubo::test::ProgramRun option = Run(Headless({"--screenshot", base + "\n.png"}));
    EXPECT_EQ(option.status, 2);
    EXPECT_EQ(option.err, "zuboclock: --screenshot must name a file without control characters\n");
    EXPECT_EQ(ReadText(notes), "my notes\n");
}

}  // namespace
