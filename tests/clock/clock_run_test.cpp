/*
 * Drives the built clock program with small scripts and compares the screenshots, skin choice
 * file, beep count and exit status it leaves behind with expected values. The expected pictures
 * are drawn in the test process with ComputeHandAngles and DrawBuiltInFace, not loaded from stored
 * images. Each test furnishes the device folder before the program starts and reads the results
 * after it has ended.
 */
#include <signal.h>

#include "clock/built_in_face.h"
#include "clock/hand_angles.h"
#include "framework/graphics/pixel.h"
#include "framework/graphics/surface.h"
#include "tests/clock/clock_run.h"

namespace zubo::clocktest {
namespace {

// The built-in face at a time of day, widened to 24 bits as a screenshot widens the 5-6-5 screen.
std::vector<std::uint32_t> ExpectedFace(int hour, int minute, int second) {
    // The pixel format is global to this process, so it is set before the surface is made and
    // drawn on.
    g_displayProps.ffFormat = kfDirect | kfDirect565;
    Surface face(240, 320);
    const HandAngles angles = ComputeHandAngles(hour, minute, second);
    DrawBuiltInFace(face, angles.hour, angles.minute, angles.second);
    std::vector<std::uint32_t> pixels;
    for (int i = 0; i < 240 * 320; ++i) {
        const std::uint32_t p = face.pixels[i];
        const std::uint32_t r = p >> 11, g = (p >> 5) & 63, b = p & 31;
        // The top bits are repeated at the bottom so that full scale stays full: 31 becomes 248 |
        // 7 = 255, and 63 becomes 252 | 3 = 255.
        pixels.push_back((r << 3 | r >> 2) << 16 | (g << 2 | g >> 4) << 8 | (b << 3 | b >> 2));
    }
    return pixels;
}


using ClockRunTest = ClockRun;

TEST_F(ClockRunTest, FirstFrameDrawsAtOnceAndEachNewSecondRedraws) {
    // The last step goes from 13:30:01 to 12:30:01. Minute and second stay the same, so a redraw
    // triggered by a changed second alone would miss it.
    const std::string script = "wait 2\nshot " + Shot("first").string() + "\nwait 1000\nshot " + Shot("next").string() +
                               "\ntime 12:30:01\nwait 2\nshot " + Shot("back").string() + "\nclose\n";
    EXPECT_EQ(Run(script, {"--time", "13:30:00"}), 0);
    EXPECT_EQ(ReadShot(Shot("first")), ExpectedFace(13, 30, 0));
    EXPECT_EQ(ReadShot(Shot("next")), ExpectedFace(13, 30, 1));
    EXPECT_EQ(ReadShot(Shot("back")), ExpectedFace(12, 30, 1));
}

TEST_F(ClockRunTest, NoFrameRunsWhileTheFocusIsLost) {
    // Time runs on while frames are held back: 3000 ms after 06:15:30 the old picture is still up,
    // and the shot after the focus returns shows second 33.
    const std::string script = "wait 2\nfocus lost\nwait 3000\nshot " + Shot("lost").string() +
                               "\nfocus gained\nwait 2\nshot " + Shot("gained").string() + "\nclose\n";
    EXPECT_EQ(Run(script, {"--time", "06:15:30"}), 0);
    EXPECT_EQ(ReadShot(Shot("lost")), ExpectedFace(6, 15, 30));
    EXPECT_EQ(ReadShot(Shot("gained")), ExpectedFace(6, 15, 33));
}

// A script's input comes after the start-up: exit keys held from its first line are not the ones
// that started the program, which the start-up waits to be let go, but presses that end it at its
// first frame.
TEST_F(ClockRunTest, ExitKeysHeldFromTheFirstLineEndTheClockAtItsFirstFrame) {
    const std::string script = "key app1 down\nkey left down\nwait 1500\nshot " + Shot("held").string() +
                               "\nkey app1 up\nwait 600\nkey left up\nwait 2\nshot " + Shot("released").string() +
                               "\nclose\n";
    EXPECT_EQ(Run(script, {"--time", "23:59:58"}), 0);
    // The missing files prove that the program ended before the script reached either shot.
    EXPECT_FALSE(fs::exists(Shot("held")));
    EXPECT_FALSE(fs::exists(Shot("released")));
}

TEST_F(ClockRunTest, HoldingUpStepsOnceAndEachNewPressStepsAgain) {
    MakeSkins({"a", "b", "c"});
    WriteDevice("My Documents/ZuboClock/skins/ZuboClockData", "0");
    // Two presses lead from 0 to 2. One of the three beeps comes without a key, as the cases
    // without key input in the skin choice test show.
    EXPECT_EQ(Run("wait 10\nkey up down\nwait 3000\nkey up up\nwait 100\npress up\nwait 100\nclose\n"), 0);
    EXPECT_EQ(SkinChoice(), "2");
    EXPECT_EQ(Statistic("beeps"), 3);
}

TEST_F(ClockRunTest, UpAndDownInOneFrameBeepTwiceAndEndWhereTheyBegan) {
    MakeSkins({"a", "b", "c"});
    WriteDevice("My Documents/ZuboClock/skins/ZuboClockData", "7");
    // No wait stands between the two keys, so both reach the same frame. With three skins the
    // stored 7 counts as 3, and one step each way leads back there.
    EXPECT_EQ(Run("wait 10\nkey up down\nkey down down\nwait 100\nclose\n"), 0);
    EXPECT_EQ(SkinChoice(), "3");
    EXPECT_EQ(Statistic("beeps"), 3);
}

TEST_F(ClockRunTest, TheSkinChoiceFileDecidesWhetherKeysStepAndWhatIsWrittenBack) {
    const std::string steps = "wait 10\npress up\nwait 100\npress down\nwait 100\npress up\nwait 100\nclose\n";
    struct Case {
        const char* stored;  // null: no file
        std::string script;
        const char* written;  // null: no file
        int beeps;
    } const cases[] = {
        {nullptr, steps, nullptr, 0},
        {"abc", "wait 100\nclose\n", "0", 1},
        {"-7", "wait 100\nclose\n", "-3", 1},
        {"  -1\n", steps, "0", 4},
    };
    for (const Case& c : cases) {
        // Streaming a null character pointer is undefined, so the case without a file gets a label
        // of its own.
        const char* label = c.stored ? c.stored : "no file";
        // A run may write the choice file back, so the folder is rebuilt to keep one case from
        // feeding the next.
        fs::remove_all(Skins());
        MakeSkins({"a", "b", "c"});
        if (c.stored) WriteDevice("My Documents/ZuboClock/skins/ZuboClockData", c.stored);
        EXPECT_EQ(Run(c.script), 0) << label;
        if (c.written) {
            EXPECT_EQ(SkinChoice(), c.written) << label;
        } else {
            EXPECT_FALSE(fs::exists(Skins() / "ZuboClockData")) << label;
        }
        EXPECT_EQ(Statistic("beeps"), c.beeps) << label;
    }
}

TEST_F(ClockRunTest, AStopSignalStillWritesTheSkinChoice) {
    MakeSkins({"a", "b", "c"});
    WriteDevice("My Documents/ZuboClock/skins/ZuboClockData", "7");
    // The script has no close, so the program stays up until the signal.
    const pid_t pid = Start("wait 10\n");
    // Gives the program time to start: SIGTERM's default action would end it without an exit
    // status of 0.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitFor(pid), 0);
    // A file left untouched would still hold 7.
    EXPECT_EQ(SkinChoice(), "3");
}

TEST_F(ClockRunTest, AComplaintIntoAClosedPipeStillEndsTheRegularWay) {
    MakeSkins({"a", "b", "c"});
    WriteDevice("My Documents/ZuboClock/skins/ZuboClockData", "7");
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    // With no reader left, a write raises SIGPIPE, whose default action would kill the program
    // before it saves the choice.
    close(pipeFds[0]);
    // The shot cannot be written, and the complaint about it goes to standard error: a closed pipe.
    const pid_t pid = Start("wait 10\nshot " + (root_ / "missing" / "face.bmp").string() + "\nclose\n", {}, pipeFds[1]);
    close(pipeFds[1]);
    EXPECT_EQ(WaitFor(pid), 1);
    EXPECT_EQ(SkinChoice(), "3");
}

TEST_F(ClockRunTest, ALinkLoopAndAPathBeyondTheBuffersStartNormally) {
    fs::create_directories(Device() / "My Documents" / "a");
    fs::create_directory_symlink(Device() / "My Documents", Device() / "My Documents" / "a" / "loop");
    std::string deep = "My Documents/deep";
    while (deep.size() < 600) deep += "/" + std::string(50, 'd');
    // The path grows by 51 characters a turn, from 17 to 629.
    WriteDevice(deep + "/ZuboClock.exe", "program");
    // The only program file left lies at the overlong path, yet the choice file in My
    // Documents/ZuboClock is still read and rewritten: without skins, 1 becomes 0.
    fs::remove(Device() / "My Documents/ZuboClock/ZuboClock.exe");
    WriteDevice("My Documents/ZuboClock/skins/ZuboClockData", "1");
    EXPECT_EQ(Run("wait 2\nshot " + Shot("face").string() + "\nclose\n", {"--time", "23:59:59"}), 0);
    EXPECT_EQ(ReadShot(Shot("face")), ExpectedFace(23, 59, 59));
    EXPECT_EQ(SkinChoice(), "0");
    EXPECT_FALSE(fs::exists(Device() / deep / "skins"));
}

}  // namespace
}  // namespace zubo::clocktest
