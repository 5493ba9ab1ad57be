/*
 * Checks that a 16-bit device screen is written correctly as a BMP or PNG file, and that a failed
 * write leaves nothing behind. The sample tables pair raw pixels with the colours they should
 * widen to; ScreenWith puts them on a black screen, WriteScreenshot saves it, and the file is read
 * back. BMP files are checked byte by byte against the format's header and row order, while PNG
 * files are decoded with libpng. A further test calls ScreenToRgb directly to cover the widening
 * itself.
 */
#include "platform/picture/picture_files.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "tests/support/read_text.h"

namespace zubo::picture {
namespace {

using device::PixelFormat;

// One pixel at a known position: its raw 16-bit value and the red, green and blue bytes expected
// in the picture.
struct Sample {
    int x;
    int y;
    std::uint16_t pixel;
    std::array<std::uint8_t, 3> rgb;
};

// Pixels whose widened colours are known, in both layouts; every other pixel is 0.
const Sample kSamples565[] = {
    {0, 0, 0xF800, {255, 0, 0}},       {239, 0, 0x07E0, {0, 255, 0}},    {0, 319, 0x001F, {0, 0, 255}},
    {239, 319, 0xFFFF, {255, 255, 255}}, {5, 7, 0x8410, {132, 130, 132}}, {6, 7, 0x0821, {8, 4, 8}},
    {100, 200, 0x8000, {132, 0, 0}},   {101, 200, 0x0020, {0, 4, 0}},
};
// The same raw value can differ from the table above: 0x8000 is black here because the top bit is
// unused, and 0x0020 is the lowest of five green bits, giving 8 instead of 4. Both tables must
// have the same number of entries, since the tests choose between them with ?: and that needs
// equal array types.
const Sample kSamples555[] = {
    {0, 0, 0x7C00, {255, 0, 0}},       {239, 0, 0x03E0, {0, 255, 0}},    {0, 319, 0x001F, {0, 0, 255}},
    {239, 319, 0x7FFF, {255, 255, 255}}, {5, 7, 0x4210, {132, 132, 132}}, {6, 7, 0x0421, {8, 8, 8}},
    {100, 200, 0x8000, {0, 0, 0}},     {101, 200, 0x0020, {0, 8, 0}},
};

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / ("zubo_shot_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Taking the array by reference keeps its length, which lets the loop run over the whole
    // table.
    template <std::size_t N>
    std::vector<std::uint16_t> ScreenWith(const Sample (&samples)[N]) {
        std::vector<std::uint16_t> screen(device::kScreenPixels, 0);
        for (const Sample& s : samples) screen[static_cast<std::size_t>(s.y * device::kScreenWidth + s.x)] = s.pixel;
        return screen;
    }

    std::filesystem::path folder_;
};

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    const std::string bytes = test::ReadText(file);
    // Converts to unsigned bytes, so that 0xFF compares as 255 and not as a negative char.
    return {bytes.begin(), bytes.end()};
}

std::uint32_t LittleEndian(const std::vector<std::uint8_t>& bytes, std::size_t offset, int size) {
    std::uint32_t value = 0;
    // Goes from the last byte to the first, so the highest byte is shifted furthest: 36 84 03 00
    // in hex becomes 0x00038436, which is 230454.
    for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[offset + static_cast<std::size_t>(i)];
    return value;
}

std::vector<std::uint8_t> ReadPngRgb(const std::filesystem::path& file, png_uint_32& width, png_uint_32& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return {};
    // The format has to be set between the two read calls: PNG_IMAGE_SIZE depends on it, and the
    // finishing call converts to it. On a failed start the width and height stay as the caller set
    // them.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    width = image.width;
    height = image.height;
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
    return rgb;
}

TEST_F(ScreenshotTest, BmpHoldsTheWidenedScreenBottomUp) {
    for (const PixelFormat format : {PixelFormat::Rgb565, PixelFormat::Rgb555}) {
        const bool is565 = format == PixelFormat::Rgb565;
        const std::vector<std::uint16_t> screen = is565 ? ScreenWith(kSamples565) : ScreenWith(kSamples555);
        const std::filesystem::path file = folder_ / "face.bmp";
        ASSERT_TRUE(WriteScreenshot(file.string(), screen.data(), format));
        const std::vector<std::uint8_t> bytes = ReadBytes(file);
        // A 14-byte file header and a 40-byte info header make 54. A row takes 240 * 3 = 720
        // bytes, already a multiple of four, so BMP's row padding adds nothing.
        ASSERT_EQ(bytes.size(), 54u + 720u * 320u);
        EXPECT_EQ(bytes[0], 'B');
        EXPECT_EQ(bytes[1], 'M');
        // Offset, size and value of header fields. The positive height at offset 22 means that
        // rows are stored bottom-up. The resolution at offsets 38 and 42 is left unchecked.
        const struct Field {
            std::size_t offset;
            int size;
            std::uint32_t value;
        } header[] = {{2, 4, 230454}, {6, 4, 0},  {10, 4, 54}, {14, 4, 40},     {18, 4, 240},
                      {22, 4, 320},   {26, 2, 1}, {28, 2, 24}, {30, 4, 0},      {34, 4, 230400},
                      {46, 4, 0},     {50, 4, 0}};
        for (const Field& field : header) EXPECT_EQ(LittleEndian(bytes, field.offset, field.size), field.value) << field.offset;
        std::size_t coloured = 0;
        // Counts the non-zero bytes of the whole picture. Compared with the samples' own count
        // below, it shows whether a pixel that should be black was coloured.
        for (std::size_t i = 54; i < bytes.size(); ++i) coloured += bytes[i] != 0;
        std::size_t expectedColoured = 0;
        for (const Sample& s : is565 ? kSamples565 : kSamples555) {
            // Row 319 comes first in the file and each pixel is stored blue, green, red. Sample 5,
            // 7 is at 54 + 312 * 720 + 15 = 224709.
            const std::size_t at = 54 + static_cast<std::size_t>((319 - s.y) * 720 + s.x * 3);
            EXPECT_EQ(bytes[at], s.rgb[2]) << s.x << "," << s.y;
            EXPECT_EQ(bytes[at + 1], s.rgb[1]) << s.x << "," << s.y;
            EXPECT_EQ(bytes[at + 2], s.rgb[0]) << s.x << "," << s.y;
            for (std::uint8_t channel : s.rgb) expectedColoured += channel != 0;
        }
        EXPECT_EQ(coloured, expectedColoured);
    }
}

TEST_F(ScreenshotTest, PngReadsBackAsTheWidenedScreen) {
    for (const PixelFormat format : {PixelFormat::Rgb565, PixelFormat::Rgb555}) {
        const bool is565 = format == PixelFormat::Rgb565;
        const std::vector<std::uint16_t> screen = is565 ? ScreenWith(kSamples565) : ScreenWith(kSamples555);
        // The capital extension checks that the format is chosen without regard to case.
        const std::filesystem::path file = folder_ / "FACE.PNG";
        ASSERT_TRUE(WriteScreenshot(file.string(), screen.data(), format));
        // Starting from zero makes a picture that cannot be opened fail the size checks below.
        png_uint_32 width = 0;
        png_uint_32 height = 0;
        const std::vector<std::uint8_t> rgb = ReadPngRgb(file, width, height);
        ASSERT_EQ(width, 240u);
        ASSERT_EQ(height, 320u);
        std::vector<std::uint8_t> expected(240 * 320 * 3, 0);
        for (const Sample& s : is565 ? kSamples565 : kSamples555) {
            for (std::size_t c = 0; c < 3; ++c) expected[static_cast<std::size_t>((s.y * 240 + s.x) * 3) + c] = s.rgb[c];
        }
        EXPECT_EQ(rgb, expected);
    }
}

TEST_F(ScreenshotTest, EveryFieldValueWidensByBitReplication) {
    std::vector<std::uint16_t> screen(device::kScreenPixels, 0);
    // Pixels 0 to 63 run through the six-bit green values; pixels 64 to 95 run through the
    // five-bit values in red and blue at once.
    for (unsigned v = 0; v < 64; ++v) screen[v] = static_cast<std::uint16_t>(v << 5);
    for (unsigned v = 0; v < 32; ++v) screen[64 + v] = static_cast<std::uint16_t>(v << 11 | v);
    const std::vector<std::uint8_t> rgb = ScreenToRgb(screen.data(), PixelFormat::Rgb565);
    const struct Green {
        unsigned field;
        std::uint8_t widened;
    } greens[] = {{0, 0}, {1, 4}, {15, 60}, {16, 65}, {31, 125}, {32, 130}, {47, 190}, {48, 195}, {63, 255}};
    for (const Green& g : greens) EXPECT_EQ(rgb[g.field * 3 + 1], g.widened) << g.field;
    // Five bits widen as v << 3 | v >> 2: 4 gives 32 + 1 = 33. Scaling by 255 / 31 with rounding
    // would differ, as 3 would become 25 instead of 24.
    const std::uint8_t expected5[] = {0, 8, 16, 24, 33, 41, 49, 57, 66, 74, 82, 90, 99, 107, 115, 123,
                                      132, 140, 148, 156, 165, 173, 181, 189, 198, 206, 214, 222, 231, 239, 247, 255};
    for (unsigned v = 0; v < 32; ++v) {
        EXPECT_EQ(rgb[(64 + v) * 3], expected5[v]) << v;
        EXPECT_EQ(rgb[(64 + v) * 3 + 2], expected5[v]) << v;
    }
}

TEST_F(ScreenshotTest, AFileThatCannotBeWrittenFailsAndLeavesNothing) {
    const std::vector<std::uint16_t> screen(device::kScreenPixels, 0xFFFF);
    for (const char* name : {"missing/face.png", "missing/face.bmp"}) {
        EXPECT_FALSE(WriteScreenshot((folder_ / name).string(), screen.data(), PixelFormat::Rgb565)) << name;
    }
    // This folder exists, so it is the unknown extension that must be refused.
    EXPECT_FALSE(WriteScreenshot((folder_ / "face.gif").string(), screen.data(), PixelFormat::Rgb565));
    // Neither a partly written file nor the folder "missing" may have been made.
    EXPECT_TRUE(std::filesystem::is_empty(folder_));
}

}  // namespace
}  // namespace zubo::picture
