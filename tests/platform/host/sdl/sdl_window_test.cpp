// Drives the real SDL window under Xvfb: the picture on the X screen, keys, a click, a finger's tap
// and closing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "window_probe/probe_pattern.h"
#include "x_server.h"

namespace zubo::probe {
namespace {

constexpr int kScale = 2;
constexpr int kWidth = 240 * kScale;
constexpr int kHeight = 320 * kScale;

std::uint32_t Widened(std::uint16_t pixel, bool is555) {
    const auto five = [](unsigned field) { return field << 3 | field >> 2; };
    const unsigned red = five(pixel >> (is555 ? 10 : 11) & 31);
    const unsigned green = is555 ? five(pixel >> 5 & 31) : ((pixel >> 5 & 63) << 2 | (pixel >> 5 & 63) >> 4);
    return red << 16 | green << 8 | five(pixel & 31);
}

class SdlWindowTest : public XServerTest, public ::testing::WithParamInterface<bool> {
protected:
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
    EXPECT_EQ(probe.ReadLine(std::chrono::seconds(10)), "stylus down 50 100 async 8000");
    EXPECT_EQ(probe.ReadLine(std::chrono::seconds(10)), "stylus up 50 100");
    // F6 makes the probe push a finger's tap at a quarter of the width and half the height.
    Run("xdotool key F6");
    EXPECT_EQ(probe.ReadLine(std::chrono::seconds(10)), "keydown 198 async 8000");
    EXPECT_EQ(probe.ReadLine(std::chrono::seconds(10)), "stylus down 60 160 async 8000");
    EXPECT_EQ(probe.ReadLine(std::chrono::seconds(10)), "stylus up 60 160");

    Run("xdotool key Escape");
    EXPECT_EQ(probe.ReadLine(std::chrono::seconds(10)), "close");
    EXPECT_EQ(probe.Wait(std::chrono::seconds(10)), 0);
}

INSTANTIATE_TEST_SUITE_P(Layouts, SdlWindowTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Rgb555" : "Rgb565"; });

}  // namespace
}  // namespace zubo::probe
