#include <png.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "clock/built_in_face.h"
#include "clock/hand_angles.h"
#include "framework/graphics/pixel.h"
#include "framework/graphics/surface.h"
#include "tests/tools/icon/render_svg.h"

namespace {

namespace fs = std::filesystem;

using Rgba = std::array<int, 4>;

// Runs make_icon with the given arguments; the exit status.
int MakeIcon(const std::string& arguments) {
    const std::string command = ZUBO_BINARY_DIR "/make_icon " + arguments + " 2>/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The size x size RGBA pixels of a PNG file; empty when it is not a PNG of that size.
std::vector<std::uint8_t> ReadRgba(const fs::path& file, int size) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return {};
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    const bool read = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
    if (!read || image.width != static_cast<png_uint_32>(size) || image.height != static_cast<png_uint_32>(size)) return {};
    return pixels;
}

Rgba At(const std::vector<std::uint8_t>& pixels, int size, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * size + x) * 4;
    return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
}

TEST(MakeIconTest, DrawsTheFaceOnARoundDialWithATransparentOutside) {
    const fs::path file = fs::temp_directory_path() / ("zubo_icon_" + std::to_string(getpid()) + ".png");
    ASSERT_EQ(MakeIcon("64 " + file.string()), 0);
    const std::vector<std::uint8_t> icon = ReadRgba(file, 64);
    fs::remove(file);
    ASSERT_FALSE(icon.empty());
    for (const auto& [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}, {5, 5}}) {
        EXPECT_EQ(At(icon, 64, x, y)[3], 0) << x << ", " << y;
    }
    EXPECT_EQ(At(icon, 64, 32, 32), (Rgba{255, 255, 0, 255}));  // the hub
    EXPECT_EQ(At(icon, 64, 16, 48), (Rgba{0, 0, 0, 255}));      // the black dial between the ticks
    EXPECT_EQ(At(icon, 64, 0, 32), (Rgba{176, 176, 176, 255}));  // the rim at 9 o'clock
    // A pixel that the rim's outer edge crosses: rim grey, partly transparent.
    const Rgba edge = At(icon, 64, 9, 9);
    EXPECT_EQ((Rgba{edge[0], edge[1], edge[2], 0}), (Rgba{176, 176, 176, 0}));
    EXPECT_GT(edge[3], 0);
    EXPECT_LT(edge[3], 255);
}

// The scalable icon is the same face as shapes: wherever the face has one colour over a pixel and
// the pixels up to two away (so away from every edge, where a rasteriser's rule for the pixels an
// edge crosses decides), the SVG drawn at the face's own size shows that colour.
TEST(MakeIconTest, TheScalableIconIsTheFaceAsShapes) {
    const fs::path file = fs::temp_directory_path() / ("zubo_icon_" + std::to_string(getpid()) + ".svg");
    ASSERT_EQ(MakeIcon("scalable " + file.string()), 0);
    const std::vector<std::uint8_t> icon = zubo::test::RenderSvg(file, 224);
    fs::remove(file);
    ASSERT_EQ(icon.size(), 224u * 224u * 4u);
    zubo::g_displayProps.ffFormat = zubo::kfDirect | zubo::kfDirect565;
    zubo::Surface face(240, 320);
    const zubo::HandAngles angles = zubo::ComputeHandAngles(10, 10, 30);
    zubo::DrawBuiltInFace(face, angles.hour, angles.minute, angles.second);
    const auto faceAt = [&face](int x, int y) { return face.pixels[(y + 48) * 240 + x + 8]; };
    std::map<std::uint16_t, int> compared;  // pixels compared, by the face's colour
    for (int y = 2; y < 222; ++y) {
        for (int x = 2; x < 222; ++x) {
            const double dx = x + 0.5 - 112, dy = y + 0.5 - 112;
            if (dx * dx + dy * dy > 105.0 * 105.0) continue;
            bool plain = true;
            for (int ny = y - 2; ny <= y + 2; ++ny) {
                for (int nx = x - 2; nx <= x + 2; ++nx) plain = plain && faceAt(nx, ny) == faceAt(x, y);
            }
            if (!plain) continue;
            int red = 0, green = 0, blue = 0;
            zubo::SplitPixel(faceAt(x, y), red, green, blue);
            ASSERT_EQ(At(icon, 224, x, y), (Rgba{red, green, blue, 255})) << x << ", " << y;
            ++compared[faceAt(x, y)];
        }
    }
    // The comparison reached inside the black ground, the hour hand, the red mark and the hub.
    for (const auto& [red, green, blue, least] : {std::array{0, 0, 0, 20000}, {255, 255, 255, 100}, {255, 0, 0, 20},
                                                  {255, 255, 0, 20}}) {
        EXPECT_GE(compared[zubo::MakePixel(red, green, blue)], least) << red << " " << green << " " << blue;
    }
    EXPECT_EQ(At(icon, 224, 0, 0)[3], 0);
    EXPECT_EQ(At(icon, 224, 1, 112), (Rgba{176, 176, 176, 255}));  // the rim at 9 o'clock
}

TEST(MakeIconTest, RefusesABadSizeOrAFileItCannotWrite) {
    EXPECT_EQ(MakeIcon("0 /tmp/unused.png"), 2);
    EXPECT_EQ(MakeIcon("2000 /tmp/unused.png"), 2);
    EXPECT_EQ(MakeIcon("64"), 2);
    EXPECT_EQ(MakeIcon("64 /nonexistent-folder/icon.png"), 1);
}

}  // namespace
