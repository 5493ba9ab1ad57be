#pragma once
// A Wayland compositor of a test's own, and the programs on it, all as the user nobody (sway
// refuses root): sway on its headless backend (keys through wtype), sway inside an Xvfb of its own
// (a real pointer and keyboard that xdotool drives), or weston on its headless backend (xdg-shell
// without the layer shell). Each test gets a private runtime folder; every process and file goes
// with the fixture.
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/host/sdl/x_server.h"
#include "tests/support/program_run.h"
#include "tests/support/shell_words.h"
#include "tests/support/shot_file.h"
#include "tests/support/temporary_folder.h"

namespace zubo::wayland_test {

namespace fs = std::filesystem;

// 0xRRGGBB pixels of a capture, top row first.
struct Capture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

inline bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

inline bool HasProgram(const std::string& name) {
    return access(("/usr/bin/" + name).c_str(), X_OK) == 0 || access(("/bin/" + name).c_str(), X_OK) == 0;
}

// A binary PPM (P6, 8-bit) as pixels; empty when it is none.
inline Capture ReadPpm(const std::string& bytes) {
    Capture capture;
    std::size_t at = 0;
    std::vector<int> numbers;
    if (bytes.rfind("P6", 0) != 0) return capture;
    at = 2;
    while (numbers.size() < 3 && at < bytes.size()) {
        while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at]))) ++at;
        if (at < bytes.size() && bytes[at] == '#') {
            while (at < bytes.size() && bytes[at] != '\n') ++at;
            continue;
        }
        int value = 0;
        bool digits = false;
        while (at < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[at]))) {
            value = value * 10 + (bytes[at++] - '0');
            digits = true;
        }
        if (!digits) return capture;
        numbers.push_back(value);
    }
    ++at;
    if (numbers.size() != 3 || numbers[2] != 255) return capture;
    const std::size_t count = static_cast<std::size_t>(numbers[0]) * static_cast<std::size_t>(numbers[1]);
    if (bytes.size() < at + count * 3) return capture;
    capture.width = numbers[0];
    capture.height = numbers[1];
    for (std::size_t i = 0; i < count; ++i) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + at + i * 3;
        capture.pixels.push_back(static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2]);
    }
    return capture;
}

// A PNG file as pixels; empty when it cannot be read.
inline Capture ReadPng(const fs::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Capture capture;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return capture;
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return capture;
    capture.width = static_cast<int>(image.width);
    capture.height = static_cast<int>(image.height);
    for (std::size_t at = 0; at + 2 < rgb.size(); at += 3) {
        capture.pixels.push_back(std::uint32_t{rgb[at]} << 16 | std::uint32_t{rgb[at + 1]} << 8 | rgb[at + 2]);
    }
    return capture;
}

// The rectangle of a capture, clipped to it.
inline Capture Cropped(const Capture& whole, int x, int y, int width, int height) {
    Capture part;
    const int left = std::max(0, x);
    const int top = std::max(0, y);
    const int right = std::min(whole.width, x + width);
    const int bottom = std::min(whole.height, y + height);
    if (left >= right || top >= bottom) return part;
    part.width = right - left;
    part.height = bottom - top;
    for (int row = top; row < bottom; ++row) {
        for (int column = left; column < right; ++column) part.pixels.push_back(whole.At(column, row));
    }
    return part;
}

// A program started as nobody, its standard output and error in one file; ended with SIGKILL if it
// still runs when it goes out of scope.
class NobodyProcess {
public:
    NobodyProcess(const std::vector<std::string>& words, const std::vector<std::string>& environment, const fs::path& output) {
        std::vector<std::string> arguments = {"--reuid=nobody", "--regid=nogroup", "--clear-groups"};
        arguments.insert(arguments.end(), words.begin(), words.end());
        pid_ = test::StartProgram("/usr/bin/setpriv", arguments, test::WithSanitizerSettings(environment),
                                  {{}, output, output, {}});
    }
    NobodyProcess(const NobodyProcess&) = delete;
    NobodyProcess& operator=(const NobodyProcess&) = delete;
    ~NobodyProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    pid_t Pid() const { return pid_; }
    bool Running() const { return test::StillRunning(pid_); }
    // Whether the program takes stop signals the regular way (the clock: its window is open).
    bool Ready() const { return pid_ > 0 && test::CatchesSignal(pid_, SIGTERM); }
    // The exit status once the program ends within a minute, or -1.
    int Wait() {
        const int status = test::WaitForExit(pid_, std::chrono::seconds(60));
        pid_ = -1;
        return status;
    }
    int Stop(int signal = SIGTERM) {
        kill(pid_, signal);
        return Wait();
    }

private:
    pid_t pid_ = -1;
};

enum class Compositor { SwayHeadless, SwayInXvfb, WestonHeadless };

// The desktop's colour on every compositor here.
constexpr std::uint32_t kDesktop = 0x204060;

// The output of every compositor here: 800 x 700 at scale 1, unless a test asks for another (sway's
// output settings).
constexpr int kOutputWidth = 800;
constexpr int kOutputHeight = 700;

class CompositorTest : public ::testing::Test {
protected:
    // With two outputs (headless sway only), the second lies right of the first, as large.
    explicit CompositorTest(Compositor compositor = Compositor::SwayHeadless, std::string outputSettings = "resolution 800x700",
                            int outputs = 1)
        : compositor_(compositor), outputSettings_(std::move(outputSettings)), outputs_(outputs) {}

    void SetUp() override {
        if (geteuid() != 0) GTEST_SKIP() << "only root can run the compositor as nobody (sway refuses root)";
        const bool sway = compositor_ != Compositor::WestonHeadless;
        for (const char* program : sway ? std::vector<const char*>{"sway", "swaymsg", "grim", "wtype"}
                                        : std::vector<const char*>{"weston"}) {
            if (!HasProgram(program)) GTEST_SKIP() << program << " is not installed (scripts/packages.txt lists it)";
        }
        if (compositor_ == Compositor::SwayInXvfb && (!HasProgram("Xvfb") || !HasProgram("xdotool"))) {
            GTEST_SKIP() << "Xvfb and xdotool are not installed";
        }
        ASSERT_FALSE(folder_.Path().empty());
        const passwd* const nobody = getpwnam("nobody");
        if (!nobody) GTEST_SKIP() << "there is no user nobody";
        uid_ = nobody->pw_uid;
        gid_ = nobody->pw_gid;
        for (const fs::path& made : {Home(), Runtime(), Device()}) fs::create_directories(made);
        fs::copy(fs::path(ZUBO_BINARY_DIR) / "device-template", Device(), fs::copy_options::recursive);
        WriteConfig();
        GiveToNobody(folder_.Path());
        chmod(Runtime().c_str(), 0700);
        if (compositor_ == Compositor::SwayInXvfb && !StartXvfb()) GTEST_SKIP() << "Xvfb cannot start here";
        StartCompositor();
        ASSERT_TRUE(WaitUntil([&] { return !SocketName().empty() && (!sway || !swaySocket_.empty()); }))
            << "the compositor did not start:\n"
                                                                      << test::ReadText(folder_.Path() / "compositor.log");
        socket_ = SocketName();
        if (sway) {
            ASSERT_TRUE(WaitUntil([&] { return Sway("-t get_version").find("\"major\"") != std::string::npos; }));
        }
    }

    void TearDown() override {
        clocks_.clear();
        compositorProcess_.reset();
        xvfb_.reset();
    }

public:
    // The folders of the test's user, nobody.
    fs::path Home() const { return folder_.Path() / "home"; }
    fs::path Runtime() const { return folder_.Path() / "run"; }
    fs::path Device() const { return folder_.Path() / "device"; }
    fs::path Skins() const { return Device() / "My Documents" / "ZuboClock" / "skins"; }
    fs::path Config() const { return Home() / "config"; }
    const fs::path& Folder() const { return folder_.Path(); }

    // The environment of a program on the compositor.
    std::vector<std::string> Environment() const {
        std::vector<std::string> environment = {"PATH=/usr/bin:/bin",
                                                "HOME=" + Home().string(),
                                                "XDG_CONFIG_HOME=" + Config().string(),
                                                "XDG_DATA_HOME=" + (Home() / "data").string(),
                                                "XDG_CACHE_HOME=" + (Home() / "cache").string(),
                                                "XDG_RUNTIME_DIR=" + Runtime().string()};
        if (!socket_.empty()) environment.push_back("WAYLAND_DISPLAY=" + socket_);
        if (!swaySocket_.empty()) environment.push_back("SWAYSOCK=" + swaySocket_);
        return environment;
    }

    // Starts the clock as nobody on the compositor with the test's device and the options given.
    NobodyProcess& StartClock(const std::vector<std::string>& options, const std::string& log = "clock.log",
                              const std::vector<std::string>& extraEnvironment = {}) {
        std::vector<std::string> words = {fs::path(ZUBO_BINARY_DIR) / "zuboclock", "--device", Device().string(), "--mute"};
        words.insert(words.end(), options.begin(), options.end());
        clocks_.push_back(std::make_unique<NobodyProcess>(words, test::Overridden(Environment(), extraEnvironment),
                                                          folder_.Path() / log));
        return *clocks_.back();
    }
    std::string ClockLog(const std::string& log = "clock.log") const { return test::ReadText(folder_.Path() / log); }

    // The standard output of a program run as nobody on the compositor.
    std::string RunAsNobody(const std::vector<std::string>& words, const std::vector<std::string>& extra = {}) const {
        std::vector<std::string> arguments = {"--reuid=nobody", "--regid=nogroup", "--clear-groups"};
        arguments.insert(arguments.end(), words.begin(), words.end());
        return test::RunProgram("/usr/bin/setpriv", arguments, test::Overridden(Environment(), extra)).out;
    }
    std::string Sway(const std::string& command) const {
        std::vector<std::string> words = {"swaymsg"};
        for (const std::string& word : test::ShellWords(command)) words.push_back(word);
        return RunAsNobody(words);
    }
    // The setting that keeps the sanitizers from reporting what host libraries keep for the process
    // (libdecor's frame plugin keeps fontconfig's patterns). The suppressions lie in the test's
    // folder, which nobody reaches even where the source tree is private.
    std::string LeakSuppressions() const {
        const fs::path suppressions = folder_.Path() / "host_library_leaks.supp";
        std::error_code error;
        fs::copy_file(ZUBO_SOURCE_DIR "/tests/platform/runtime/host_library_leaks.supp", suppressions,
                      fs::copy_options::overwrite_existing, error);
        fs::permissions(suppressions, fs::perms(0644), error);
        return "LSAN_OPTIONS=suppressions=" + suppressions.string() + ":print_suppressions=0";
    }

    // The output's pixels in the rectangle, as grim captures them (weston's own screenshooter there).
    Capture Grab(int x, int y, int width, int height) const {
        if (compositor_ == Compositor::WestonHeadless) return Cropped(WestonShot(), x, y, width, height);
        const std::string geometry = std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(width) + "x" +
                                     std::to_string(height);
        return ReadPpm(RunAsNobody({"grim", "-t", "ppm", "-g", geometry, "-"}));
    }
    // Keys pressed and let go through a virtual keyboard (wtype's words). The keys of a new keyboard
    // that are down already when the window gets it count for nothing, so they wait a moment.
    void Type(const std::vector<std::string>& keys) const {
        std::vector<std::string> words = {"wtype", "-s", "200"};
        words.insert(words.end(), keys.begin(), keys.end());
        RunAsNobody(words);
    }
    // xdotool on the X server that the compositor runs in.
    void Xdotool(const std::string& arguments) const {
        test::ShellOutput("DISPLAY=" + display_ + " xdotool " + arguments + " >/dev/null 2>&1");
    }

    // The screen of the headless clock on the same device at the time, as 0xRRGGBB pixels.
    std::vector<std::uint32_t> HeadlessShot(const std::string& time, const std::vector<std::string>& options = {}) const {
        const fs::path shot = folder_.Path() / "headless.bmp";
        // A device of its own, so that the headless run writes nothing into the one under test.
        const fs::path device = folder_.Path() / "headless-device";
        std::error_code error;
        if (!fs::exists(device, error)) fs::copy(Device(), device, fs::copy_options::recursive, error);
        std::vector<std::string> arguments = {"--headless", "--device", device.string(), "--mute", "--time", time,
                                              "--screenshot", shot.string()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        test::RunProgram(fs::path(ZUBO_BINARY_DIR) / "zuboclock", arguments,
                         {"PATH=/usr/bin:/bin", "HOME=" + (folder_.Path() / "headless-home").string()});
        std::vector<std::uint32_t> pixels = test::ReadShot(shot);
        fs::remove(shot, error);
        return pixels;
    }

    // Kills the compositor, as a crash or a logout would end it.
    void KillCompositor() {
        if (compositorProcess_) kill(compositorProcess_->Pid(), SIGKILL);
    }

    // Makes the file or folder nobody's, as if nobody had made it.
    void GiveToNobody(const fs::path& path) const {
        std::error_code error;
        if (lchown(path.c_str(), uid_, gid_) != 0) return;
        if (!fs::is_directory(path, error) || fs::is_symlink(path, error)) return;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path, error)) {
            [[maybe_unused]] const int ignored = lchown(entry.path().c_str(), uid_, gid_);
        }
    }

private:
    // The whole output, through weston-screenshooter, which writes its PNG into the folder it runs in.
    Capture WestonShot() const {
        const fs::path shots = folder_.Path() / "shots";
        std::error_code error;
        fs::remove_all(shots, error);
        fs::create_directories(shots);
        GiveToNobody(shots);
        RunAsNobody({"/bin/sh", "-c", "cd \"$0\" && exec weston-screenshooter", shots.string()});
        for (const fs::directory_entry& entry : fs::directory_iterator(shots, error)) {
            if (entry.path().extension() == ".png") return ReadPng(entry.path());
        }
        return {};
    }

    static std::string Hex(std::uint32_t colour) {
        char text[8];
        std::snprintf(text, sizeof text, "%06x", colour & 0xFFFFFF);
        return text;
    }

    void WriteConfig() const {
        // weston's windows appear and go at once, without the zoom and fade that would dim a capture,
        // over the plain desktop colour without a panel.
        std::ofstream(folder_.Path() / "weston.ini")
            << "[shell]\nanimation=none\nclose-animation=none\nstartup-animation=none\nfocus-animation=none\n"
            << "panel-position=none\nbackground-image=\nbackground-color=0xff" << Hex(kDesktop) << "\n";
        std::ofstream config(folder_.Path() / "sway.conf");
        const std::string output = compositor_ == Compositor::SwayInXvfb ? "X11-1" : "HEADLESS-1";
        config << "output " << output << " " << outputSettings_ << " position 0 0\n";
        if (outputs_ == 2) config << "output HEADLESS-2 " << outputSettings_ << " position " << kOutputWidth << " 0\n";
        config
               << "output * bg #" << Hex(kDesktop) << " solid_color\n"
               // The clock's window floats without a frame at the output's top-left corner, where a test
               // knows its pixels.
               << "default_floating_border none\n"
               << "for_window [app_id=\"zuboclock\"] floating enable, move position 0 0\n"
               << "focus_follows_mouse no\n"
               // A window that asks to be activated gets the focus (sway only marks it urgent by default).
               << "focus_on_window_activation focus\n";
    }

    bool StartXvfb() {
        std::vector<std::string> words = {"Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-ac"};
        xvfb_ = std::make_unique<probe::Child>(words, std::vector<std::string>{}, 3);
        const std::string number = xvfb_->Started() ? xvfb_->ReadLine(std::chrono::seconds(10)) : "";
        if (number.empty()) return false;
        display_ = ":" + number;
        return true;
    }

    void StartCompositor() {
        std::vector<std::string> environment = Environment();
        std::vector<std::string> words;
        if (compositor_ == Compositor::WestonHeadless) {
            // --debug offers the screenshooter to every client.
            words = {"weston", "--backend=headless-backend.so", "--use-pixman", "--debug", "--width=" + std::to_string(kOutputWidth),
                     "--height=" + std::to_string(kOutputHeight), "--idle-time=0", "--socket=wayland-test",
                     "--config=" + (folder_.Path() / "weston.ini").string()};
        } else {
            words = {"sway", "-c", (folder_.Path() / "sway.conf").string()};
            environment.push_back("WLR_RENDERER=pixman");
            if (compositor_ == Compositor::SwayInXvfb) {
                environment.push_back("WLR_BACKENDS=x11");
                environment.push_back("DISPLAY=" + display_);
            } else {
                environment.push_back("WLR_BACKENDS=headless");
                environment.push_back("WLR_LIBINPUT_NO_DEVICES=1");
                environment.push_back("WLR_HEADLESS_OUTPUTS=" + std::to_string(outputs_));
            }
        }
        compositorProcess_ = std::make_unique<NobodyProcess>(words, environment, folder_.Path() / "compositor.log");
    }

    // The compositor's socket in the runtime folder once it listens (and sway's own), else "".
    std::string SocketName() {
        std::string found;
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(Runtime(), error)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("wayland-") && !name.ends_with(".lock") && entry.is_socket(error)) found = name;
            if (name.starts_with("sway-ipc.") && entry.is_socket(error)) swaySocket_ = entry.path().string();
        }
        return found;
    }

    Compositor compositor_;
    std::string outputSettings_;
    int outputs_;
    test::TemporaryFolder folder_;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
    std::unique_ptr<probe::Child> xvfb_;
    std::string display_;
    std::unique_ptr<NobodyProcess> compositorProcess_;
    std::string socket_;
    std::string swaySocket_;
    std::vector<std::unique_ptr<NobodyProcess>> clocks_;
};

}  // namespace zubo::wayland_test
