#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "framework/gdi/bitmap24.h"
#include "platform/files/device_folder.h"
#include "tests/support/program_run.h"
#include "tests/tools/zuboclock_skin/theme_test_files.h"

namespace zubo {
namespace {

namespace fs = std::filesystem;

const fs::path kTemplate = fs::path(ZUBO_BINARY_DIR) / "device-template";
const fs::path kShippedSkins = kTemplate / "My Documents" / "ZuboClock" / "skins";

using test::ReadText;

// Every file and folder below folder, as paths relative to it; none for a folder that is not there.
std::vector<std::string> Contents(const fs::path& folder) {
    std::vector<std::string> names;
    if (!fs::exists(folder)) return names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        names.push_back(fs::relative(entry.path(), folder).string());
    }
    return names;
}

// Runs the skin tool and the clock as a user whose home, XDG and temporary folders are the test's.
class SkinRender : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(scratch_.Path().empty());
        fs::create_directories(User("tmp"));
    }

    // One of the user's folders: "home", "data", "config", "cache", "state", "runtime" or "tmp".
    fs::path User(const char* folder) const {
        const std::string name = folder;
        if (name == "home") return scratch_.Home();
        if (name == "data") return scratch_.Data();
        if (name == "config") return scratch_.Config();
        if (name == "cache") return scratch_.Cache();
        if (name == "state") return scratch_.State();
        if (name == "runtime") return scratch_.Runtime();
        return scratch_.Path() / folder;
    }

    std::vector<std::string> Environment() const {
        std::vector<std::string> environment = scratch_.Environment();
        environment.push_back("TMPDIR=" + User("tmp").string());
        return environment;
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
            device_user_.Environment());
        EXPECT_EQ(run.status, 0) << run.err;
        return ReadText(shot);
    }

    test::ScratchFolder scratch_;
    // The user of the clock that shows what a skin must look like.
    test::ScratchFolder device_user_;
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
        const std::string rendered = ReadText(out);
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
    const pid_t clock =
        test::StartProgram(ZUBO_BINARY_DIR "/zuboclock", {"--headless", "--mute"}, test::WithSanitizerSettings(Environment()));
    ASSERT_GT(clock, 0);
    const fs::path choice = User("data") / "zuboclock" / "device" / "My Documents" / "ZuboClock" / "skins" / "ZuboClockData";
    for (int i = 0; i < 500 && !fs::exists(choice); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(choice));

    const fs::path out = scratch_.Path() / "sunrise.bmp";
    const test::ProgramRun run = Render({skin.string(), out.string(), "--time", "06:30:00"});
    kill(clock, SIGTERM);
    EXPECT_EQ(test::WaitForExit(clock, std::chrono::seconds(10)), 0);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadText(out), ThroughADevice(3, "06:30:00", "565", "bmp"));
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
