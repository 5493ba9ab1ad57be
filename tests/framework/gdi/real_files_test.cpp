/*
 * Exchanges BMP files with Pillow and ImageMagick, so that loading and saving are checked against
 * independent programs. The reading tests write the pattern as a PPM, have a tool turn it into a
 * BMP through the shell, and compare what LoadBmp returns with the pattern. The last test goes the
 * other way: SaveBmp writes, Pillow converts to PPM, and the bytes are compared. A test whose tool
 * does not start is skipped, not failed.
 */
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "framework/gdi/bitmap24.h"
#include "tests/framework/gdi/bmp_test_files.h"

namespace zubo {
namespace {

constexpr const char* kPython = "/usr/bin/python3";  // Debian's, with python3-pil
constexpr const char* kConvert = "/usr/bin/convert";  // ImageMagick

// The exit status is zero only if the interpreter starts and the import succeeds, so a missing
// Python and a missing Pillow both lead to a skip.
bool HasPillow() { return std::system((std::string(kPython) + " -c 'import PIL' 2>/dev/null").c_str()) == 0; }
bool HasConvert() { return std::system((std::string(kConvert) + " -version >/dev/null 2>&1").c_str()) == 0; }

class RealFiles : public test::DeviceFolderTest {
protected:
    // Writes PatternAt as a binary PPM file, the neutral input of the tools.
    void WritePpm(const std::string& name, int width, int height) const {
        std::vector<std::uint8_t> bytes;
        // A maximum of 255 means one byte per channel. For 5 x 3 the header takes 11 bytes and the
        // pixels 45, with no padding between rows.
        const std::string header = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
        bytes.assign(header.begin(), header.end());
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const test::Rgb colour = test::PatternAt(x, y);
                bytes.insert(bytes.end(), {static_cast<std::uint8_t>(colour.red), static_cast<std::uint8_t>(colour.green),
                                           static_cast<std::uint8_t>(colour.blue)});
            }
        }
        WriteFile(name, bytes);
    }
    int Run(const std::string& command) const { return std::system(command.c_str()); }
    std::uint32_t InfoHeaderSize(const std::string& name) const {
        const std::vector<std::uint8_t> bytes = ReadFile(name);
        // The info header follows the 14-byte file header and begins with its own size, low byte
        // first. A file too short to hold that field gives 0, which matches no expected size.
        return bytes.size() < 18 ? 0 : bytes[14] | bytes[15] << 8 | bytes[16] << 16 | bytes[17] << 24;
    }
};

TEST_F(RealFiles, ReadsBmpFilesThatPillowWrites) {
    if (!HasPillow()) GTEST_SKIP() << "python3-pil is not installed: apt-get install python3-pil";
    // At three bytes per pixel these widths need 1, 0 and 3 bytes of padding to reach BMP's
    // multiple of four: 15, 12 and 21 bytes of colour.
    for (const auto& [width, height] : {std::pair{5, 3}, {4, 4}, {7, 1}}) {
        WritePpm("in.ppm", width, height);
        ASSERT_EQ(Run(std::string(kPython) + " -c \"from PIL import Image; Image.open('" + HostPath("in.ppm") +
                      "').save('" + HostPath("pillow.bmp") + "')\""),
                  0);
        EXPECT_EQ(InfoHeaderSize("pillow.bmp"), 40u);
        const std::unique_ptr<Bitmap24> bitmap(LoadBmp("pillow.bmp"));
        ASSERT_NE(bitmap, nullptr);
        EXPECT_TRUE(test::ShowsPattern(*bitmap, width, height)) << width << " x " << height;
    }
}

TEST_F(RealFiles, ReadsBmpFilesThatImageMagickWritesWith40And124ByteHeaders) {
    if (!HasConvert()) GTEST_SKIP() << "ImageMagick is not installed: apt-get install imagemagick";
    struct Case {
        const char* format;
        std::uint32_t infoSize;
    } const cases[] = {{"BMP3", 40}, {"BMP", 124}};
    for (const Case& c : cases) {
        WritePpm("in.ppm", 5, 3);
        // Without the truecolor type, convert may choose a palette for a picture of so few
        // colours.
        ASSERT_EQ(Run(std::string(kConvert) + " '" + HostPath("in.ppm") + "' -type truecolor " + c.format + ":'" +
                      HostPath("magick.bmp") + "'"),
                  0);
        // Asserted before loading, so that a pass proves this header size was really read.
        ASSERT_EQ(InfoHeaderSize("magick.bmp"), c.infoSize);
        const std::unique_ptr<Bitmap24> bitmap(LoadBmp("magick.bmp"));
        ASSERT_NE(bitmap, nullptr);
        EXPECT_TRUE(test::ShowsPattern(*bitmap, 5, 3)) << c.format;
    }
}

TEST_F(RealFiles, PillowReadsWhatSaveBmpWrites) {
    if (!HasPillow()) GTEST_SKIP() << "python3-pil is not installed: apt-get install python3-pil";
    Bitmap24 bitmap(5, 3);
    test::PaintPattern(bitmap);
    ASSERT_TRUE(bitmap.SaveBmp("saved.bmp"));
    // A failed Python assert ends the interpreter with a non-zero status, so a file that opens in
    // another mode fails here.
    ASSERT_EQ(Run(std::string(kPython) + " -c \"from PIL import Image; im = Image.open('" + HostPath("saved.bmp") +
                  "'); assert im.mode == 'RGB'; im.save('" + HostPath("back.ppm") + "')\""),
              0);
    WritePpm("expected.ppm", 5, 3);
    // The comparison includes the header, so it relies on Pillow laying it out as WritePpm does.
    EXPECT_EQ(ReadFile("back.ppm"), ReadFile("expected.ppm"));
}

}  // namespace
}  // namespace zubo
