#include <fcntl.h>
#include <gtest/gtest.h>

#include "tests/support/child_process.h"
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;  // the exit status; -1 when the program did not end by itself in time
    std::string out;
    std::string err;
};

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the real program headless in a folder of its own, with HOME and XDG_DATA_HOME inside it.
class ZuboclockBinary : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("zubo_binary_" + std::to_string(getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "device");
        fs::create_directories(folder_ / "home");
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path file = folder_ / name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    std::vector<std::string> Headless(std::vector<std::string> more) const {
        std::vector<std::string> arguments = {"--headless", "--device", (folder_ / "device").string()};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return arguments;
    }

    // Starts the program; afterStart, when given, runs while it runs, with its process id.
    Outcome Run(const std::vector<std::string>& arguments, const std::string& input = "",
                const std::vector<std::string>& extraEnvironment = {},
                const std::function<void(pid_t)>& afterStart = nullptr) {
        const fs::path in = Write("stdin.txt", input);
        const fs::path out = folder_ / "stdout.txt";
        const fs::path err = folder_ / "stderr.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const std::string program = ZUBO_BINARY_DIR "/zuboclock";
        std::vector<std::string> words = {program};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        std::vector<std::string> variables = {"HOME=" + (folder_ / "home").string(),
                                              "XDG_DATA_HOME=" + (folder_ / "home" / "data").string(),
                                              "PATH=/usr/bin:/bin"};
        variables.insert(variables.end(), extraEnvironment.begin(), extraEnvironment.end());
        // A sanitized program keeps the sanitizer settings of the test, so that its reports fail it.
        for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
            if (const char* value = std::getenv(name)) variables.push_back(std::string(name) + "=" + value);
        }
        std::vector<char*> envp;
        for (std::string& variable : variables) envp.push_back(variable.data());
        envp.push_back(nullptr);
        pid_t child = 0;
        const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(spawned, 0) << program;
        if (spawned != 0) return {};
        if (afterStart) afterStart(child);
        Outcome outcome;
        outcome.status = WaitForExit(child);
        outcome.out = ReadText(out);
        outcome.err = ReadText(err);
        return outcome;
    }

    // The exit status, or -1 after killing a program that runs for more than a minute.
    static int WaitForExit(pid_t child) { return zubo::test::WaitForExit(child, std::chrono::seconds(60)); }

    fs::path folder_;
};

TEST_F(ZuboclockBinary, HelpListsTheOptions) {
    const Outcome outcome = Run({"--help"});
    EXPECT_EQ(outcome.status, 0);
    for (const char* option : {"--device DIR", "--scale N", "--fullscreen", "--headless", "--terminal",
                               "--widget", "--above", "--below", "--night HH:MM-HH:MM[@PERCENT]", "--time HH:MM:SS", "--tz ZONE", "--format 565|555", "--script FILE|-",
                               "--screenshot FILE", "--busy", "--mute", "--help", "--version"}) {
        EXPECT_NE(outcome.out.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(outcome.err, "");
}

TEST_F(ZuboclockBinary, VersionIsOneLine) {
    const Outcome outcome = Run({"--version"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(outcome.out.starts_with("zuboclock ")) << outcome.out;
    EXPECT_EQ(outcome.out.find('\n'), outcome.out.size() - 1);
}

TEST_F(ZuboclockBinary, ScriptThatWaitsAndClosesEndsWithStatus0) {
    const Outcome outcome = Run(Headless({"--script", Write("run.txt", "wait 100\nclose\n").string()}));
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.out, "");
}

TEST_F(ZuboclockBinary, ScriptFromStandardInput) {
    EXPECT_EQ(Run(Headless({"--script", "-"}), "# from a pipe\nwait 10\nclose\n").status, 0);
}

TEST_F(ZuboclockBinary, TenMinutesOfDeviceTimeRunOnVirtualTime) {
    // A minute of host time is the most the run gets: only virtual time can pass ten minutes in it.
    const Outcome outcome = Run(Headless({"--time", "12:00:00", "--script",
                                          Write("minutes.txt", "wait 600000\nclose\n").string()}));
    EXPECT_EQ(outcome.status, 0);
}

TEST_F(ZuboclockBinary, RefusedCommandLinesEndWithStatus2AndOneLine) {
    const struct Case {
        std::vector<std::string> arguments;
        std::string err;
    } cases[] = {
        {Headless({"--tz", "../zoneinfo/UTC"}), "zuboclock: unknown time zone '../zoneinfo/UTC'\n"},
        {Headless({"--scale", "zero"}), "zuboclock: --scale must be a whole number from 1 to 16, not \"zero\"\n"},
        {Headless({"--script", Write("bad.txt", "wait 10\n# fine\njump 3\nclose\n").string()}),
         "zuboclock: script line 3: unknown command \"jump\"\n"},
        {Headless({"--script", (folder_ / "missing.txt").string()}),
         "zuboclock: cannot read the script " + (folder_ / "missing.txt").string() + "\n"},
        {Headless({"--script", folder_.string()}), "zuboclock: cannot read the script " + folder_.string() + "\n"},
        {{"--headless", "--device", (folder_ / "nowhere").string()},
         "zuboclock: --device " + (folder_ / "nowhere").string() + " is not a folder\n"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = Run(c.arguments);
        EXPECT_EQ(outcome.status, 2) << c.err;
        EXPECT_EQ(outcome.err, c.err);
    }
}

TEST_F(ZuboclockBinary, ScreenshotWritesThePictureAndCloses) {
    const fs::path png = folder_ / "face.png";
    const fs::path bmp = folder_ / "face.bmp";
    EXPECT_EQ(Run(Headless({"--screenshot", png.string()})).status, 0);
    EXPECT_EQ(Run(Headless({"--format", "555", "--screenshot", bmp.string()})).status, 0);
    const std::string pngBytes = ReadText(png);
    ASSERT_GT(pngBytes.size(), 24u);
    EXPECT_EQ(pngBytes.substr(1, 3), "PNG");
    EXPECT_EQ(fs::file_size(bmp), 54u + 720u * 320u);
}

TEST_F(ZuboclockBinary, AShotThatCannotBeWrittenEndsWithStatus1) {
    const fs::path file = folder_ / "missing" / "face.png";
    const Outcome outcome = Run(Headless({"--script", Write("shot.txt", "shot " + file.string() + "\nclose\n").string()}));
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "zuboclock: cannot write " + file.string() + "\n");
}

TEST_F(ZuboclockBinary, StopSignalsCloseTheWindowTheRegularWay) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        const Outcome outcome = Run(Headless({}), "", {}, [signal](pid_t child) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            kill(child, signal);
        });
        EXPECT_EQ(outcome.status, 0) << signal;
        EXPECT_EQ(outcome.err, "") << signal;
    }
}

TEST_F(ZuboclockBinary, WithoutADisplayTheWindowIsRefused) {
    // Both a display that does not answer and no display at all, where SDL would fall back to a
    // window that nobody sees.
    const std::vector<std::vector<std::string>> environments = {
        {"DISPLAY=:65000", "SDL_VIDEODRIVER=x11", "WAYLAND_DISPLAY="},
        {"XDG_RUNTIME_DIR=" + folder_.string()},
    };
    for (std::vector<std::string> environment : environments) {
        environment.push_back("LSAN_OPTIONS=suppressions=" ZUBO_SOURCE_DIR
                              "/tests/platform/runtime/host_library_leaks.supp:print_suppressions=0");
        const Outcome outcome = Run({"--device", (folder_ / "device").string()}, "", environment);
        EXPECT_EQ(outcome.status, 1) << environment.front();
        EXPECT_EQ(outcome.err, "zuboclock: cannot open a window (no display?) - use --headless\n") << environment.front();
    }
}

}  // namespace
