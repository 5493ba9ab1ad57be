#include "platform/runtime/runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/device.h"
#include "platform/files/device_folder.h"
#include "platform/host/backend.h"
#include "tests/support/temporary_folder.h"

namespace zubo::runtime {
namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the clock in this process, headless on the device folder, into a screenshot; its exit status.
int RunClockInProcess(const fs::path& device, const fs::path& shot) {
    std::vector<std::string> words = {"zuboclock", "--headless", "--mute", "--format", "555",
                                      "--time", "10:10:30", "--device", device.string(), "--screenshot", shot.string()};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    return RunDevice(static_cast<int>(words.size()), argv.data());
}

// Two runs in one process each make a device of their own: the second starts as the first did, and
// the caller's device keeps its own settings, folder, clock and backend.
TEST(RunnerDevice, EachRunInAProcessIsOnADeviceOfItsOwnThatEndsWithTheRun) {
    const test::TemporaryFolder device;
    ASSERT_FALSE(device.Path().empty());
    fs::create_directories(device.Path() / "My Documents" / "ZuboClock");
    std::ofstream(device.Path() / "My Documents" / "ZuboClock" / "ZuboClock.exe") << "x";
    const std::string callerFolder = device::DeviceFolder();

    const fs::path shots[2] = {device.Path() / "first.bmp", device.Path() / "second.bmp"};
    for (const fs::path& shot : shots) ASSERT_EQ(RunClockInProcess(device.Path(), shot), 0) << shot;

    const std::string first = Contents(shots[0]);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(Contents(shots[1]), first);
    EXPECT_EQ(device::DeviceFolder(), callerFolder);
    EXPECT_EQ(device::CurrentSettings().format, device::PixelFormat::Rgb565);
    EXPECT_FALSE(device::CurrentSettings().mute);
    EXPECT_FALSE(device::CurrentSettings().startSecondOfDay);
    EXPECT_FALSE(device::UsesVirtualTime());
    EXPECT_STREQ(host::ActiveBackend().name, "headless");
}

}  // namespace
}  // namespace zubo::runtime
