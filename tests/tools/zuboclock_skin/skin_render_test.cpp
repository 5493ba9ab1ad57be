#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "framework/gdi/bitmap24.h"
#include "platform/files/device_folder.h"
#include "tests/support/child_process.h"
#include "tests/support/program_run.h"
#include "tests/tools/zuboclock_skin/theme_test_files.h"

namespace zubo {
namespace {

namespace fs = std::filesystem;

const fs::path kTemplate = fs::path(ZUBO_BINARY_DIR) / "device-template";
const fs::path kShippedSkins = kTemplate / "My Documents" / "ZuboClock" / "skins";

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file and folder below folder, as paths relative to it.
std::vector<std::string> Contents(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        names.push_back(fs::relative(entry.path(), folder).string());
    }
    return names;
}

// Runs the skin tool and the clock as a user whose home and XDG folders are empty folders of the test.
class SkinRender : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(scratch_.Path().empty());
        for (const char* folder : {"home", "data", "config", "cache", "state", "runtime", "tmp"}) {
            fs::create_directories(User(folder));
        }
    }

    fs::path User(const char* folder) const { return scratch_.Path() / "user" / folder; }

    std::vector<std::string> Environment() const {
        return {"PATH=/usr/bin:/bin",
                "HOME=" + User("home").string(),
                "XDG_DATA_HOME=" + User("data").string(),
                "XDG_CONFIG_HOME=" + User("config").string(),
                "XDG_CACHE_HOME=" + User("cache").string(),
                "XDG_STATE_HOME=" + User("state").string(),
                "XDG_RUNTIME_DIR=" + User("runtime").string(),
                "TMPDIR=" + User("tmp").string()};
    }

    test::ProgramRun Render(const std::vector<std::string>& arguments) const {
        std::vector<std::string> words = {"render"};
        words.insert(words.end(), arguments.begin(), arguments.end());
        return test::RunProgram(ZUBO_BINARY_DIR "/zuboclock-skin", words, Environment());
    }

    // The picture of the clock run on a copy of the bundled device with skin number `choice` chosen.
    std::string ThroughADevice(int choice, const std::string& time, const std::string& format, const char* type) {
        const fs::path device = scratch_.Path() / "device";
        fs::remove_all(device);
        fs::copy(kTemplate, device, fs::copy_options::recursive);
        std::ofstream(device / "My Documents" / "ZuboClock" / "skins" / "ZuboClockData") << choice;
        const fs::path shot = scratch_.Path() / (std::string("device-shot.") + type);
        const test::ProgramRun run = test::RunProgram(
            ZUBO_BINARY_DIR "/zuboclock",
            {"--headless", "--mute", "--device", device.string(), "--time", time, "--format", format, "--screenshot", shot.string()},
            {"PATH=/usr/bin:/bin", "HOME=" + (scratch_.Path() / "device-home").string()});
        EXPECT_EQ(run.status, 0) << run.err;
        return ReadBytes(shot);
    }

    theme_tests::ScratchFolder scratch_;
};

TEST_F(SkinRender, DrawsWhatTheClockShowsOnADeviceAndTouchesNothingOfTheUsers) {
    const struct Case {
        const char* skin;
        int choice;  // its place in the device's ring, after the built-in face
        const char* time;
        const char* format;
        const char* type;
    } cases[] = {
        {"Classic", 1, "10:08:37", "565", "bmp"}, {"Classic", 1, "10:08:37", "555", "bmp"},
        {"Midnight", 2, "03:47:12", "565", "png"}, {"Midnight", 2, "03:47:12", "555", "bmp"},
        {"Zenith", 4, "23:59:59", "565", "bmp"}, {"Zenith", 4, "23:59:59", "555", "png"},
    };
    std::vector<std::string> pictures;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.skin) + " " + c.format + " " + c.type);
        const fs::path out = scratch_.Path() / (std::string("rendered.") + c.type);
        const test::ProgramRun run = Render({(kShippedSkins / c.skin).string(), out.string(), "--time", c.time,
                                             "--format", c.format});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out + run.err, "");
        const std::string rendered = ReadBytes(out);
        EXPECT_EQ(rendered, ThroughADevice(c.choice, c.time, c.format, c.type));
        pictures.push_back(rendered);
    }
    // Each skin has a picture of its own: the skin, not the built-in face, was drawn.
    EXPECT_NE(pictures[0], pictures[1]);
    EXPECT_NE(pictures[1], pictures[3]);
    EXPECT_NE(pictures[3], pictures[4]);
    // Nothing was left in the user's folders, and the private device in the temporary folder went with the run.
    for (const char* folder : {"home", "data", "config", "cache", "state", "runtime", "tmp"}) {
        EXPECT_EQ(Contents(User(folder)), std::vector<std::string>{}) << folder;
    }
}

// A clock running on the user's device neither stops the render nor is stopped by it; the skin's
// files are found whatever the case of their names, as the device finds them.
TEST_F(SkinRender, WorksWhileTheUsersClockRunsOnItsDevice) {
    const fs::path skin = scratch_.Path() / "my skin";
    fs::create_directories(skin);
    fs::copy_file(kShippedSkins / "Sunrise" / "Main.bmp", skin / "MAIN.BMP");
    fs::copy_file(kShippedSkins / "Sunrise" / "Sprites.bmp", skin / "sprites.bmp");
    std::vector<std::string> environment = Environment();
    std::vector<char*> envp;
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string program = ZUBO_BINARY_DIR "/zuboclock";
    std::vector<std::string> words = {program, "--headless", "--mute"};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t clock = 0;
    ASSERT_EQ(posix_spawn(&clock, program.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);
    const fs::path choice = User("data") / "zuboclock" / "device" / "My Documents" / "ZuboClock" / "skins" / "ZuboClockData";
    for (int i = 0; i < 500 && !fs::exists(choice); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(choice));

    const fs::path out = scratch_.Path() / "sunrise.bmp";
    const test::ProgramRun run = Render({skin.string(), out.string(), "--time", "06:30:00"});
    kill(clock, SIGTERM);
    EXPECT_EQ(test::WaitForExit(clock, std::chrono::seconds(10)), 0);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadBytes(out), ThroughADevice(3, "06:30:00", "565", "bmp"));
}

// A skin the clock would not show gets the checker's reason in one line, and no picture.
TEST_F(SkinRender, RefusesASkinTheClockWouldNotShow) {
    const fs::path narrow = scratch_.Path() / "narrow";
    fs::create_directories(narrow);
    fs::copy_file(kShippedSkins / "Classic" / "Sprites.bmp", narrow / "Sprites.bmp");
    device::SetDeviceFolder(narrow.string());
    ASSERT_TRUE(Bitmap24(200, 320).SaveBmp("Main.bmp"));
    const fs::path unfinished = scratch_.Path() / "unfinished";
    fs::create_directories(unfinished);
    fs::copy_file(kShippedSkins / "Classic" / "Main.bmp", unfinished / "Main.bmp");
    const struct Case {
        fs::path skin;
        std::string line;
    } cases[] = {
        {narrow, (narrow / "Main.bmp").string() + ": the background is 200 x 320 pixels; it must be 240 x 320\n"},
        {unfinished, (unfinished / "Sprites.bmp").string() + ": missing or unreadable\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin.string());
        const fs::path out = scratch_.Path() / "refused.png";
        const test::ProgramRun run = Render({c.skin.string(), out.string()});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "zuboclock-skin: " + c.line);
        EXPECT_FALSE(fs::exists(out));
    }
}

}  // namespace
}  // namespace zubo
