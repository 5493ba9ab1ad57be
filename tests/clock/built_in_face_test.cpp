/*
 * Checks the drawn clock face both as the list of shapes that a recording surface notes and as the
 * pixels that result. The expected colours are 565 values, so the fixture holds the display in
 * that layout, while the plain-surface test switches layouts itself. The hands are given as angles
 * in degrees, clockwise from twelve.
 */
#include "clock/built_in_face.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/clock/recording_surface.h"
#include "tests/framework/graphics/display_format.h"
#include "tests/framework/graphics/surface_probe.h"

namespace zubo {
namespace {

using testing::CountOf;
using testing::RecordingSurface;
using testing::ScopedDisplayFormat;

constexpr std::uint16_t kBlack = 0x0000;
constexpr std::uint16_t kRed = 0xF800;
constexpr std::uint16_t kYellow = 0xFFE0;
constexpr std::uint16_t kWhite = 0xFFFF;

// FNV-1a over the pixel block's bytes, low byte of each pixel first.
std::uint32_t Checksum(const Surface& surface) {
    // The hash depends on the order of the bytes, so it also notices pixels that moved while the
    // colour counts stayed the same.
    std::uint32_t hash = 2166136261u;
    for (int i = 0; i < surface.width * surface.height; ++i) {
        // Splitting by value rather than reading memory gives the same sum on hosts of either byte
        // order.
        for (const int byte : {surface.pixels[i] & 0xFF, surface.pixels[i] >> 8}) {
            hash = (hash ^ static_cast<std::uint32_t>(byte)) * 16777619u;
        }
    }
    return hash;
}

class BuiltInFace : public ::testing::Test {
protected:
    // Declared before face_, so the layout is set before the surface is built and lasts until it
    // is gone.
    const ScopedDisplayFormat format_{testing::kFormat565};
    RecordingSurface face_;
};

TEST_F(BuiltInFace, PaintsTicksMarkHandsAndHubInThatOrder) {
    // None of the four face colours, so an unpainted pixel would show in the last check.
    testing::Clear(face_, 0x5555);
    DrawBuiltInFace(face_, 0, 0, 0);
    // 59 ticks of two triangles, one for the mark that stands in place of the sixtieth, and three
    // hands of two: 118 + 1 + 6 = 125.
    ASSERT_EQ(face_.triangles.size(), 59u * 2 + 1 + 3 * 2);
    for (int i = 0; i < 118; ++i) EXPECT_EQ(face_.triangles[i].pixel, kWhite) << i;
    EXPECT_EQ(face_.triangles[118], (testing::TriangleCall{115, 59, 125, 59, 120, 79, kRed}));
    // Hour hand (white), minute hand (white), second hand (yellow), all pointing straight up.
    EXPECT_EQ(face_.triangles[119], (testing::TriangleCall{116, 163, 116, 80, 123, 80, kWhite}));
    // Each hand takes two entries, so the hands begin at 119, 121 and 123.
    EXPECT_EQ(face_.triangles[121], (testing::TriangleCall{117, 162, 117, 60, 122, 60, kWhite}));
    EXPECT_EQ(face_.triangles[123], (testing::TriangleCall{119, 160, 119, 60, 120, 60, kYellow}));
    ASSERT_EQ(face_.circles.size(), 1u);
    EXPECT_EQ(face_.circles[0], (testing::CircleCall{120, 160, 5, kYellow}));
    EXPECT_EQ(CountOf(face_, 0x5555), 0);  // the whole surface was painted over
}

TEST_F(BuiltInFace, TicksRunClockwiseFromOneMinutePastWithEveryFifthLonger) {
    DrawBuiltInFace(face_, 0, 0, 0);
    // Tick 1 sits just right of 12 o'clock, tick 15 at 3 o'clock; the long ones reach radius 85.
    EXPECT_EQ(face_.triangles[0], (testing::TriangleCall{131, 60, 129, 70, 128, 70, kWhite}));
    // Tick n begins at entry 2 * (n - 1). With the centre at x = 120, 220 is radius 100 and 205 is
    // radius 85.
    EXPECT_EQ(face_.triangles[2 * 14], (testing::TriangleCall{220, 160, 205, 160, 205, 159, kWhite}));
    EXPECT_EQ(face_.triangles[2 * 14 + 1], (testing::TriangleCall{220, 160, 205, 159, 220, 159, kWhite}));
}

TEST_F(BuiltInFace, WholeFacesAtTimesOfDay) {
    // For 10:10:30 the hour angle is 300 + 10.5 / 2 = 305.25, the minute angle 10.5 * 6 = 63 and
    // the second angle 30 * 6 = 180. The four counts of a case add up to 76800 = 240 * 320, which
    // leaves no room for another colour. Red is lowest at midnight, when the minute and second
    // hands cover part of the mark.
    const struct Case {
        const char* time;
        float hour, minute, second;
        int black, red, yellow, white;
        std::uint32_t checksum;
    } cases[] = {
        {"00:00:00", 0, 0, 0, 74625, 33, 272, 1870, 0xd59b32e5},
        {"01:30:00", 45, 180, 0, 73972, 87, 272, 2469, 0x3a28464f},
        {"10:10:30", 305.25f, 63, 180, 73945, 125, 270, 2460, 0x7f629a15},
    };
    for (const Case& c : cases) {
        // The surface is not cleared between cases, so each face must also paint over the hands of
        // the one before.
        DrawBuiltInFace(face_, c.hour, c.minute, c.second);
        EXPECT_EQ(CountOf(face_, kBlack), c.black) << c.time;
        EXPECT_EQ(CountOf(face_, kRed), c.red) << c.time;
        EXPECT_EQ(CountOf(face_, kYellow), c.yellow) << c.time;
        EXPECT_EQ(CountOf(face_, kWhite), c.white) << c.time;
        EXPECT_EQ(Checksum(face_), c.checksum) << c.time;
    }
}

TEST(BuiltInFaceOnPlainSurface, EqualsTheFacePaintedStepByStepInEitherLayout) {
    // A plain surface gets its dial copied from the one painted before; the picture must not change,
    // also when the layout changes between faces and over whatever the surface held.
    Surface plain(240, 320);
    // The first layout comes back at the end, so a dial kept from another layout would be noticed
    // both ways.
    for (const DWORD format : {testing::kFormat565, testing::kFormat555, testing::kFormat565}) {
        const ScopedDisplayFormat scoped(format);
        // The last angle also gives a minute angle of -359.99 and a second angle of 1439.98, so
        // negative angles and several turns are covered.
        for (const float angle : {0.0f, 45.0f, 305.25f, 719.99f}) {
            RecordingSurface painted;
            testing::Clear(painted, 0x5555);
            std::fill_n(plain.pixels, 240 * 320, std::uint16_t{0x5555});
            DrawBuiltInFace(painted, angle, 360 - angle, angle * 2);
            DrawBuiltInFace(plain, angle, 360 - angle, angle * 2);
            EXPECT_TRUE(std::equal(plain.pixels, plain.pixels + 240 * 320, painted.pixels)) << format << " " << angle;
        }
    }
}

TEST_F(BuiltInFace, HubIsYellowAndCornerBlackAtEveryAngle) {
    for (const float angle : {0.0f, 45.0f, 90.0f, 135.0f, 180.0f, 225.0f, 270.0f, 315.0f, 359.9f, 719.99f}) {
        DrawBuiltInFace(face_, angle, 360 - angle, angle * 2);
        EXPECT_EQ(face_.pixels[160 * 240 + 120], kYellow) << angle;
        EXPECT_EQ(face_.pixels[0], kBlack) << angle;
    }
}

TEST_F(BuiltInFace, TheTwelveOClockMarkStandsWhereNoTickIs) {
    // All three hands point down, which leaves the mark uncovered.
    DrawBuiltInFace(face_, 180, 180, 180);
    EXPECT_EQ(testing::RunOf(face_, 59, kRed), (testing::RowRun{115, 125, 11}));
    EXPECT_EQ(testing::RunOf(face_, 78, kRed), (testing::RowRun{119, 120, 2}));
    // The mark's lower tip lies on row 79, yet the last row painted is 78.
    EXPECT_EQ(testing::RunOf(face_, 79, kRed).count, 0);
    // Ticks 59 and 1 stand left and right of it; between them nothing is white.
    for (int row = 50; row < 80; ++row) {
        for (int x = 113; x <= 127; ++x) EXPECT_NE(face_.pixels[row * 240 + x], kWhite) << x << ", " << row;
    }
}

TEST(BuiltInFaceOnEmptySurface, DrawsNothing) {
    // This surface has no pixel block, so the call must return without writing a pixel.
    Surface empty(-1, -1);
    DrawBuiltInFace(empty, 10, 20, 30);
    EXPECT_EQ(empty.pixels, nullptr);
}

}  // namespace
}  // namespace zubo
