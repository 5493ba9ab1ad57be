/*
 * Follows device contexts and the objects selected into them from creation to deletion. The tests
 * rely on SelectObject and the setters returning what they replace, which shows the state before a
 * change. Several go on to use handles after deletion and expect a failure value instead of an
 * effect on some other object. The last test compares the live object and context counts around a
 * block of drawing setup.
 */
#include <gtest/gtest.h>

#include "platform/api/gdi.h"
#include "platform/gdi/gdi_statistics.h"
#include "tests/platform/gdi/gdi_test_bitmap.h"

namespace zubo {
namespace {

TEST(DeviceContext, MemoryDcHoldsADefaultOneByOneBitmap) {
    test::TestBitmap target(4, 4);
    HDC dc = CreateCompatibleDC(nullptr);
    // SelectObject returns the bitmap it replaces, which is how the DC's own default comes into
    // view here.
    const HBITMAP initial = SelectObject(dc, target.bitmap());
    BITMAP record{};
    ASSERT_EQ(GetObjectW(initial, sizeof record, &record), static_cast<int>(sizeof record));
    EXPECT_EQ(record.bmWidth, 1);
    EXPECT_EQ(record.bmHeight, 1);
    EXPECT_EQ(SelectObject(dc, initial), target.bitmap());
    EXPECT_FALSE(DeleteObject(initial));  // the default stays the DC's
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
}

TEST(DeviceContext, StartsOpaqueOnWhiteWithBlackText) {
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    // Setters return the value they replace, so these three lines check the old state while
    // setting the new one.
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkColor(dc, RGB(1, 2, 3)), RGB(255, 255, 255));
    EXPECT_EQ(SetTextColor(dc, RGB(4, 5, 6)), RGB(0, 0, 0));
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    EXPECT_EQ(SetBkMode(dc, 7), 0);
    DeleteDC(dc);
    EXPECT_EQ(GetBkMode(dc), 0);
    // The colour setters fail with CLR_INVALID because 0 is a valid colour, black; the mode calls
    // can fail with 0, as neither mode has that value.
    EXPECT_EQ(SetBkColor(dc, 0), CLR_INVALID);
    EXPECT_EQ(SetTextColor(dc, 0), CLR_INVALID);
}

TEST(DeviceContext, ScreenDcComesFromGetDcAndGoesBackWithReleaseDc) {
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(DeleteDC(screen));
    test::TestBitmap bitmap(1, 1);
    EXPECT_EQ(SelectObject(screen, bitmap.bitmap()), nullptr);  // a window DC draws on the screen only
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
    EXPECT_EQ(ReleaseDC(nullptr, screen), 0);
    // A made-up window handle gets no DC.
    EXPECT_EQ(GetDC(reinterpret_cast<HWND>(std::uintptr_t{0x1234})), nullptr);
}

TEST(DeviceContext, DeletingTheSelectedPenFallsBackToTheDefaultPen) {
    test::TestBitmap target(3, 1);
    const HPEN red = CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
    const HPEN initial = SelectObject(target.dc(), red);
    EXPECT_NE(initial, nullptr);
    EXPECT_TRUE(DeleteObject(red));
    const POINT line[] = {{0, 0}, {3, 0}};
    EXPECT_TRUE(Polyline(target.dc(), line, 2));
    EXPECT_EQ(target.At(1, 0), RGB(0, 0, 0));
    EXPECT_EQ(SelectObject(target.dc(), red), nullptr);
    // The DC still names the deleted pen as the one being replaced, though that handle can no
    // longer be selected.
    EXPECT_EQ(SelectObject(target.dc(), initial), red);
}

// A slot's handle values are spent after 2^24 pens, and it is retired rather than reused: the first
// pen's handle never comes to name a later pen.
TEST(DeviceContext, AStalePenHandleNeverDeletesALaterPen) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "2^24 pens take half a second optimised but over half a minute under the sanitizers, "
                    "where HandleTable.NeverHandsOutAValueTwiceAndRunsOutInstead covers the same code";
#endif
    const HPEN stale = CreatePen(PS_SOLID, 0, RGB(1, 2, 3));
    ASSERT_TRUE(DeleteObject(stale));
    // Together with the stale pen this makes 1 + (2^24 - 1) = 2^24 pens, each deleted at once so
    // that the next can take the same slot; live is the first pen after that.
    for (std::uint32_t k = 1; k < (1u << 24); ++k) DeleteObject(CreatePen(PS_SOLID, 0, RGB(1, 2, 3)));
    const HPEN live = CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
    EXPECT_NE(live, stale);
    EXPECT_FALSE(DeleteObject(stale));
    // Drawing with live shows that the refused delete left it intact; the bitmap starts black, so
    // red must come from the pen.
    test::TestBitmap target(2, 1);
    const HPEN initial = SelectObject(target.dc(), live);
    const POINT line[] = {{0, 0}, {2, 0}};
    Polyline(target.dc(), line, 2);
    EXPECT_EQ(target.At(1, 0), RGB(255, 0, 0));
    SelectObject(target.dc(), initial);
    EXPECT_TRUE(DeleteObject(live));
}

TEST(DeviceContext, DeletedDcIsRefusedByEveryCall) {
    HDC dc = CreateCompatibleDC(nullptr);
    DeleteDC(dc);
    const POINT line[] = {{0, 0}, {1, 0}};
    const RECT rect{0, 0, 1, 1};
    // The brush is alive, so the failures of FillRect and SelectObject below come from the DC and
    // not from the object.
    HBRUSH brush = CreateSolidBrush(0);
    EXPECT_FALSE(Polyline(dc, line, 2));
    EXPECT_EQ(FillRect(dc, &rect, brush), 0);
    EXPECT_FALSE(Ellipse(dc, 0, 0, 2, 2));
    EXPECT_FALSE(Polygon(dc, line, 2));
    EXPECT_FALSE(ExtTextOutW(dc, 0, 0, 0, nullptr, L"a", 1, nullptr));
    EXPECT_FALSE(BitBlt(dc, 0, 0, 1, 1, dc, 0, 0, SRCCOPY));
    EXPECT_EQ(SelectObject(dc, brush), nullptr);
    EXPECT_EQ(SelectClipRgn(dc, nullptr), ERROR);
    EXPECT_EQ(CreateCompatibleDC(dc), nullptr);
    DeleteObject(brush);
}

TEST(DeviceContext, DrawingCallsLeaveNoObjectsBehind) {
    // The counts are compared with their earlier values and not with zero, since objects made
    // elsewhere may still be alive.
    const std::size_t objects = device::LiveGdiObjects();
    const std::size_t contexts = device::LiveDeviceContexts();
    {
        // The block ends before the counts are read again, so TestBitmap's destructor has run by
        // then and whatever the DC kept for its clip must be gone too.
        test::TestBitmap target(8, 8);
        HRGN region = CreateRectRgn(0, 0, 4, 4);
        SelectClipRgn(target.dc(), region);
        DeleteObject(region);
    }
    EXPECT_EQ(device::LiveGdiObjects(), objects);
    EXPECT_EQ(device::LiveDeviceContexts(), contexts);
}

}  // namespace
}  // namespace zubo
