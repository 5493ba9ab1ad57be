/*
 * Loads BMP files through Surface's file constructor and checks that the pixels arrive in the
 * display's current layout. Expected values come from MakePixel, which reads the same global
 * format as the conversion, so the fixture sets 5-6-5 before each test and puts the old value back
 * afterwards. The tests also cover a change of layout between loads, a missing file and a
 * screenshot written by the platform.
 */
#include <memory>

#include "framework/gdi/bitmap24.h"
#include "framework/graphics/pixel.h"
#include "framework/graphics/surface.h"
#include "platform/picture/picture_files.h"
#include "tests/framework/gdi/bmp_test_files.h"

namespace zubo {
namespace {

class SurfaceFromBmp : public test::DeviceFolderTest {
protected:
    void SetUp() override {
        DeviceFolderTest::SetUp();
        saved_ = g_displayProps.ffFormat;
        g_displayProps.ffFormat = kfDirect | kfDirect565;
    }
    void TearDown() override {
        g_displayProps.ffFormat = saved_;
        DeviceFolderTest::TearDown();
    }

private:
    DWORD saved_ = 0;
};

TEST_F(SurfaceFromBmp, ConvertsEveryPixelWithMakePixel) {
    WriteFile("picture.bmp", test::MakeBmp({5, 3, 124}));
    const Surface surface("picture.bmp");
    ASSERT_EQ(surface.width, 5);
    ASSERT_EQ(surface.height, 3);
    EXPECT_FALSE(surface.borrowed);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            const test::Rgb colour = test::PatternAt(x, y);
            // Surface rows lie exactly one width apart, top row first: pixel (4, 2) is at 2 * 5 +
            // 4 = 14.
            EXPECT_EQ(surface.pixels[y * 5 + x], MakePixel(colour.red, colour.green, colour.blue)) << x << "," << y;
        }
    }
}

// The conversion keeps MakePixel's tables between loads; a change of layout must still show.
TEST_F(SurfaceFromBmp, FollowsTheLayoutFromOneLoadToTheNext) {
    WriteFile("picture.bmp", test::MakeBmp({37, 3, 124}));
    // The list ends where it began, so going from no layout at all back to 5-6-5 is covered too.
    for (const DWORD format : {kfDirect | kfDirect565, kfDirect | kfDirect555, DWORD{0}, kfDirect | kfDirect565}) {
        g_displayProps.ffFormat = format;
        const Surface surface("picture.bmp");
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 37; ++x) {
                const test::Rgb colour = test::PatternAt(x, y);
                ASSERT_EQ(surface.pixels[y * 37 + x], MakePixel(colour.red, colour.green, colour.blue)) << format << " " << x << "," << y;
            }
        }
    }
}

TEST_F(SurfaceFromBmp, FileThatCannotBeLoadedGivesFiveByFive) {
    const Surface surface("missing.bmp");
    EXPECT_EQ(surface.width, 5);
    EXPECT_EQ(surface.height, 5);
    // Index 24 is the last of the 25 pixels.
    EXPECT_EQ(surface.pixels[24], 0);
}

// The platform's screenshot reads back pixel for pixel, each field widened by bit replication.
TEST_F(SurfaceFromBmp, ScreenshotsReadBackPixelForPixel) {
    std::vector<std::uint16_t> screen(device::kScreenPixels);
    // The product is unsigned, so it wraps instead of overflowing, and its upper 16 bits become
    // the pixel: k = 1 gives 0x9E37.
    for (int k = 0; k < device::kScreenPixels; ++k) screen[k] = static_cast<std::uint16_t>(k * 2654435761u >> 16);
    ASSERT_TRUE(picture::WriteScreenshot(HostPath("shot.bmp"), screen.data(), device::PixelFormat::Rgb565));
    const std::unique_ptr<Bitmap24> bitmap(LoadBmp("shot.bmp"));
    ASSERT_NE(bitmap, nullptr);
    ASSERT_EQ(bitmap->Width(), 240);
    ASSERT_EQ(bitmap->Height(), 320);
    const Surface surface("shot.bmp");
    for (int k = 0; k < device::kScreenPixels; ++k) {
        // For 0x9E37 the fields are 19, 49 and 23, which widen to 156, 199 and 189.
        const int red5 = screen[k] >> 11, green6 = (screen[k] >> 5) & 63, blue5 = screen[k] & 31;
        const test::Rgb expected{red5 << 3 | red5 >> 2, green6 << 2 | green6 >> 4, blue5 << 3 | blue5 >> 2};
        ASSERT_EQ(test::PixelOf(*bitmap, k % 240, k / 240), expected) << k;
        // The surface is compared with MakePixel's result, not with screen[k], because MakePixel
        // truncates: red 156 gives 156 * 31 / 255 = 18, where the screen held 19.
        ASSERT_EQ(surface.pixels[k], MakePixel(expected.red, expected.green, expected.blue)) << k;
    }
}

}  // namespace
}  // namespace zubo
