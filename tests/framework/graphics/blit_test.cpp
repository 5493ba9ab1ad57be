/*
 * Checks that Surface::Blit copies just the part of the source that overlaps the target and leaves
 * the other pixels alone. Sources are numbered and targets cleared to one known value, so a target
 * pixel shows both whether it was written and which source pixel it came from.
 */
#include <gtest/gtest.h>

#include "framework/graphics/surface.h"
#include "tests/framework/graphics/surface_probe.h"

namespace zubo {
namespace {

using testing::CountOf;

// A surface whose every pixel holds a value of its own: 1 + its index.
void Number(Surface& surface) {
    // Starting at 1 keeps 0 free to mean untouched. The cast keeps the low 16 bits, so on a 240 x
    // 320 surface the numbers start over after 65535.
    for (int i = 0; i < surface.width * surface.height; ++i) surface.pixels[i] = static_cast<std::uint16_t>(i + 1);
}

// A numbered 240 x 320 source and a cleared 240 x 320 target.
class BlitScreen : public ::testing::Test {
protected:
    BlitScreen() {
        Number(source_);
        testing::Clear(target_, 0);
    }
    Surface source_{240, 320};
    Surface target_{240, 320};
};

TEST_F(BlitScreen, AFullSizeSourceAtTheOriginCopiesEveryPixel) {
    target_.Blit(0, 0, &source_);
    for (int i = 0; i < 240 * 320; ++i) ASSERT_EQ(target_.pixels[i], source_.pixels[i]) << i;
}

TEST_F(BlitScreen, AtTheLastPixelCopiesOnlyTheSourcesTopLeft) {
    target_.Blit(239, 319, &source_);
    EXPECT_EQ(target_.pixels[240 * 320 - 1], 1);
    // One pixel was written, so 76799 zeros must remain.
    EXPECT_EQ(CountOf(target_, 0), 240 * 320 - 1);
}

struct Case {
    int x, y;
    const char* expected;  // the 4 x 3 target row after row, '.' untouched, else the source's pixel number
};

// At (-1, 0) the source's first column falls outside, leaving 2 3 and 5 6 at the left edge.
// Offsets of -3, 4, -2 and 3 put the source just past an edge, where nothing may be copied.
TEST(Blit, ClipsAtEveryEdge) {
    // Source 3 x 2: pixels 1 2 3 / 4 5 6.
    const Case cases[] = {
        {1, 1, "...." ".123" ".456"},  {2, 2, "...." "...." "..12"}, {-1, 0, "23.." "56.." "...."},
        {0, -1, "456." "...." "...."}, {-2, -1, "6..." "...." "...."}, {-3, 0, "...." "...." "...."},
        {0, -2, "...." "...." "...."}, {4, 0, "...." "...." "...."},  {0, 3, "...." "...." "...."},
    };
    Surface source(3, 2);
    Number(source);
    Surface target(4, 3);
    for (const Case& c : cases) {
        testing::Clear(target, 0);
        target.Blit(c.x, c.y, &source);
        for (int i = 0; i < 12; ++i) {
            // One character per pixel is enough because the source's numbers stop at 6.
            const std::uint16_t want = c.expected[i] == '.' ? 0 : static_cast<std::uint16_t>(c.expected[i] - '0');
            EXPECT_EQ(target.pixels[i], want) << "at (" << c.x << ", " << c.y << ") pixel " << i;
        }
    }
}

TEST(Blit, NothingHappensForAnEmptyOrMissingSource) {
    Surface target(4, 3);
    // A background of 9 would also reveal a Blit that wrote zeros.
    testing::Clear(target, 9);
    const Surface empty(-1, -1);
    target.Blit(0, 0, &empty);
    target.Blit(0, 0, nullptr);
    EXPECT_EQ(CountOf(target, 9), 12);
}

TEST(Blit, ASurfaceCopiedOntoItselfStaysTheSame) {
    Surface surface(5, 4);
    Number(surface);
    surface.Blit(0, 0, &surface);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(surface.pixels[i], i + 1);
}

}  // namespace
}  // namespace zubo
