// Drives the real SDL window under Xvfb: the picture on the X screen, a key, a tap and closing.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "window_probe/probe_pattern.h"

extern char** environ;

namespace zubo::probe {
namespace {

// A child process whose stdout is read line by line; killed and reaped when it goes out of scope.
class Child {
public:
    Child(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment, int outputFd) {
        std::vector<char*> argv;
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        std::vector<std::string> environment(extraEnvironment);
        for (char** variable = environ; *variable; ++variable) environment.emplace_back(*variable);
        std::vector<char*> envp;
        for (std::string& variable : environment) envp.push_back(variable.data());
        envp.push_back(nullptr);
        int pipeFds[2];
        if (pipe2(pipeFds, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], outputFd);
        if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(pipeFds[1]);
        output_ = pipeFds[0];
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (output_ >= 0) close(output_);
    }

    bool Started() const { return pid_ > 0; }

    // The next line of output, or "" when none comes within the time or the output ends.
    std::string ReadLine(std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            const std::size_t end = buffered_.find('\n');
            if (end != std::string::npos) {
                std::string line = buffered_.substr(0, end);
                buffered_.erase(0, end + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd readable{output_, POLLIN, 0};
            if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) <= 0) return "";
            char chunk[256];
            const ssize_t got = read(output_, chunk, sizeof chunk);
            if (got <= 0) return "";
            buffered_.append(chunk, static_cast<std::size_t>(got));
        }
    }

    // The exit status, or -1 when the process does not end within the time.
    int Wait(std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                reaped_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            usleep(10000);
        }
        return -1;
    }

private:
    pid_t pid_ = -1;
    int output_ = -1;
    bool reaped_ = false;
    std::string buffered_;
};

constexpr int kScale = 2;
constexpr int kWidth = 240 * kScale;
constexpr int kHeight = 320 * kScale;

std::uint32_t Widened(std::uint16_t pixel, bool is555) {
    const auto five = [](unsigned field) { return field << 3 | field >> 2; };
    const unsigned red = five(pixel >> (is555 ? 10 : 11) & 31);
    const unsigned green = is555 ? five(pixel >> 5 & 31) : ((pixel >> 5 & 63) << 2 | (pixel >> 5 & 63) >> 4);
    return red << 16 | green << 8 | five(pixel & 31);
}

class SdlWindowTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // Xvfb writes the display number it chose to the descriptor given by -displayfd.
        xvfb_ = std::make_unique<Child>(
            std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", "480x640x24", "-nolisten", "tcp"},
            std::vector<std::string>{}, 3);
        const std::string number = xvfb_->Started() ? xvfb_->ReadLine(std::chrono::seconds(10)) : "";
        if (number.empty()) GTEST_SKIP() << "Xvfb cannot start here, so the real window cannot be tested";
        display_ = ":" + number;
    }

    std::string Run(const std::string& command) const {
        const std::string full = "DISPLAY=" + display_ + " " + command + " 2>/dev/null";
        FILE* const pipe = popen(full.c_str(), "r");
        if (!pipe) return "";
        std::string output;
        char chunk[256];
        while (const std::size_t got = fread(chunk, 1, sizeof chunk, pipe)) output.append(chunk, got);
        pclose(pipe);
        return output;
    }

    // The X screen as 0x00RRGGBB pixels, row after row; empty when it cannot be taken.
    std::vector<std::uint32_t> Screenshot() const {
        const std::string file = ::testing::TempDir() + "sdl_window_" + display_.substr(1) + ".ppm";
        Run("import -window root -depth 8 " + file);
        std::ifstream in(file, std::ios::binary);
        std::string magic;
        int width = 0, height = 0, maximum = 0;
        in >> magic >> width >> height >> maximum;
        in.get();
        if (magic != "P6" || width != kWidth || height != kHeight || maximum != 255) return {};
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.size() != static_cast<std::size_t>(width) * height * 3) return {};
        std::vector<std::uint32_t> pixels;
        for (std::size_t i = 0; i < bytes.size(); i += 3) pixels.push_back(bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2]);
        std::remove(file.c_str());
        return pixels;
    }

    std::unique_ptr<Child> xvfb_;
    std::string display_;
};

TEST_P(SdlWindowTest, ShowsThePatternScaledAndPassesKeysTapsAndTheClose) {
    const bool is555 = GetParam();
    std::vector<std::string> arguments{SDL_WINDOW_PROBE};
    if (is555) arguments.insert(arguments.end(), {"--format", "555"});
    // Under the sanitizers, the leak check would report what the system's D-Bus and GL libraries keep
    // until exit; our own code's leaks are checked by the tests that run in this process.
    Child probe(arguments, {"DISPLAY=" + display_, "ASAN_OPTIONS=detect_leaks=0"}, 1);
    ASSERT_TRUE(probe.Started());
    ASSERT_EQ(probe.ReadLine(std::chrono::seconds(20)), "presented");

    const std::vector<std::uint32_t> shot = Screenshot();
    ASSERT_EQ(shot.size(), static_cast<std::size_t>(kWidth) * kHeight) << "no screenshot of the X screen";
    int wrong = 0;
    for (int y = 0; y < kHeight && wrong < 5; ++y) {
        for (int x = 0; x < kWidth && wrong < 5; ++x) {
            const std::uint32_t expected = Widened(PatternPixel(x / kScale, y / kScale), is555);
            if (shot[static_cast<std::size_t>(y) * kWidth + x] != expected) {
                ++wrong;
                ADD_FAILURE() << "window pixel (" << x << ", " << y << ") is " << std::hex
                              << shot[static_cast<std::size_t>(y) * kWidth + x] << ", expected " << expected;
            }
        }
    }

    const std::string window = Run("xdotool search --name '^Zubo Clock$'");
    ASSERT_FALSE(window.empty());
    Run("xdotool windowfocus --sync " + window);
    Run("xdotool key Up");
    EXPECT_EQ(probe.ReadLine(std::chrono::seconds(10)), "keydown 38 async 8000");
    Run("xdotool key F3");
    EXPECT_EQ(probe.ReadLine(std::chrono::seconds(10)), "keydown 195 async 8000");
    // Past the time in which a click counts as the one that brought the window to the front.
    usleep(400000);
    Run("xdotool mousemove 101 201 click 1");
    EXPECT_EQ(probe.ReadLine(std::chrono::seconds(10)), "stylus down 50 100");

    Run("xdotool key Escape");
    EXPECT_EQ(probe.ReadLine(std::chrono::seconds(10)), "close");
    EXPECT_EQ(probe.Wait(std::chrono::seconds(10)), 0);
}

INSTANTIATE_TEST_SUITE_P(Layouts, SdlWindowTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Rgb555" : "Rgb565"; });

}  // namespace
}  // namespace zubo::probe
