/*
 * Checks sleeping, screen metrics, the wallpaper and message boxes through the API calls a program
 * would make. Sleep is measured on the virtual clock, and wallpaper paths are looked up among
 * files made by the DeviceTree fixture. A message box's texts are turned into UTF-8, then both
 * handed to the host backend and kept as the last message box, so the test compares the two.
 */
#include "platform/api/system.h"

#include <fstream>
#include <string>

#include "platform/core/device.h"
#include "platform/host/backend.h"
#include "platform/host/headless/headless_backend.h"
#include "platform/system/message_box.h"
#include "platform/system/utf8_text.h"
#include "platform/system/wallpaper.h"
#include "tests/platform/files/device_tree.h"

namespace zubo::device {
namespace {

TEST(SystemTest, SleepLetsVirtualTimePass) {
    UseVirtualTime(true);
    const std::uint32_t start = Milliseconds();
    Sleep(2500);
    Sleep(0);
    // Sleep(0) adds nothing. The unsigned difference holds even if the millisecond count wraps in
    // between.
    EXPECT_EQ(Milliseconds() - start, 2500u);
}

TEST(SystemTest, MetricsAreTheScreenSize) {
    struct Case {
        int index;
        // An index other than the two screen sizes gives 0.
        int value;
    } const cases[] = {{SM_CXSCREEN, 240}, {SM_CYSCREEN, 320}, {2, 0}, {-1, 0}};
    for (const Case& c : cases) EXPECT_EQ(GetSystemMetrics(c.index), c.value) << c.index;
}

using WallpaperTest = DeviceTree;

TEST_F(WallpaperTest, OnlyAReadableBmpBecomesTheWallpaper) {
    MakeFile("Windows/paper.bmp", "BM rest of the file");
    MakeFile("Windows/text.bmp", "not a bitmap");
    // One byte is too short to hold the two-byte "BM" mark.
    MakeFile("Windows/short.bmp", "B");
    MakeFolder("Windows/folder.bmp");
    // The case differs from the file's name, so the lookup has to ignore it, yet the path is kept
    // as it was given.
    wchar_t paper[] = L"\\windows\\PAPER.bmp";
    ASSERT_EQ(SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, paper, 0), TRUE);
    EXPECT_EQ(Wallpaper(), L"\\windows\\PAPER.bmp");
    for (const wchar_t* refused : {L"Windows\\text.bmp", L"Windows\\short.bmp", L"Windows\\folder.bmp", L"missing.bmp"}) {
        // The call takes a pointer to writable data, so the literal is copied first.
        std::wstring path = refused;
        EXPECT_EQ(SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, path.data(), 0), FALSE);
    }
    EXPECT_EQ(SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, nullptr, 0), FALSE);
    EXPECT_EQ(SystemParametersInfoW(SPI_SETDESKWALLPAPER + 1, 0, paper, 0), FALSE);
    // None of the refused calls above may have replaced or cleared the wallpaper.
    EXPECT_EQ(Wallpaper(), L"\\windows\\PAPER.bmp");
}

struct ShownOnHost {
    std::string caption;
    std::string text;
};

ShownOnHost& Shown() {
    static ShownOnHost shown;
    return shown;
}

TEST(MessageBoxTest, ShowsTheTextsInUtf8AndAnswersOk) {
    host::Backend backend = host::HeadlessBackend();
    // The strings are copied into the record, as the pointers need not stay valid after the
    // callback.
    backend.messageBox = [](void*, const char* caption, const char* text) { Shown() = ShownOnHost{caption, text}; };
    host::SetActiveBackend(backend);
    const int count = MessageBoxCount();
    EXPECT_EQ(MessageBoxW(nullptr, L"Gr\u00FC\u00DFe \u20AC \U0001F600", L"Zubo", MB_OK), IDOK);
    host::SetActiveBackend(host::HeadlessBackend());
    // The literal is split after \x9F because the "e" that follows would otherwise be read as
    // another hex digit.
    const std::string text = "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x98\x80";
    EXPECT_EQ(Shown().caption, "Zubo");
    EXPECT_EQ(Shown().text, text);
    EXPECT_EQ(LastMessageBox().caption, "Zubo");
    EXPECT_EQ(LastMessageBox().text, text);
    EXPECT_EQ(MessageBoxCount(), count + 1);
}

TEST(MessageBoxTest, TextsThatAreNoUnicodeBecomeReplacementCharacters) {
    // 0xD800 is a lone surrogate and 0x110000 lies just past the last code point, so each becomes
    // U+FFFD, the bytes EF BF BD. 0x7F is the last character that takes one byte.
    const wchar_t text[] = {L'a', static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0x110000), L'\u007F', 0};
    EXPECT_EQ(Utf8Text(text), "a\xEF\xBF\xBD\xEF\xBF\xBD\x7F");
    EXPECT_EQ(Utf8Text(nullptr), "");
    // Null texts are accepted and recorded as empty ones.
    EXPECT_EQ(MessageBoxW(nullptr, nullptr, nullptr, MB_OK), IDOK);
    EXPECT_EQ(LastMessageBox().text, "");
}

}  // namespace
}  // namespace zubo::device
