/*
 * Runs the FindFirstFileW, FindNextFileW and FindClose sequence over host folders and compares
 * what it delivers. ListAll walks one search from start to end and collects names with attributes
 * in order, so the tests check content and sorting together. The fixture supplies the device
 * folder that the patterns are resolved in.
 */
#include "platform/api/files.h"

#include <sys/stat.h>

#include <clocale>
#include <string>
#include <utility>
#include <vector>

#include "tests/platform/files/device_tree.h"

namespace zubo {
namespace {

using Listing = std::vector<std::pair<std::wstring, DWORD>>;

// Every entry a search delivers, name and attribute value, in the order delivered.
Listing ListAll(const wchar_t* pattern) {
    Listing listing;
    WIN32_FIND_DATAW data;
    const HANDLE search = FindFirstFileW(pattern, &data);
    // A pattern that matches nothing gives no handle, so there is nothing to close and the listing
    // stays empty.
    if (search == INVALID_HANDLE_VALUE) return listing;
    // The first entry already came with FindFirstFileW, so it is recorded before the next is asked
    // for.
    do {
        listing.emplace_back(data.cFileName, data.dwFileAttributes);
    } while (FindNextFileW(search, &data));
    EXPECT_EQ(FindClose(search), TRUE);
    return listing;
}

class FindSearchTest : public device::DeviceTree {};

TEST_F(FindSearchTest, ListsEntriesInNameOrderWithTheirAttributes) {
    MakeFolder("skins/Plain");
    MakeFolder("skins/.hidden");
    MakeFolder("skins/Locked");
    chmod((root_ / "skins/Locked").c_str(), 0555);
    MakeFile("skins/ZuboClockData", "2");
    MakeFile("skins/readonly.txt");
    chmod((root_ / "skins/readonly.txt").c_str(), 0444);
    MakeFile("skins/.dotfile");
    MakeFile("skins/back\\slash");
    std::filesystem::create_directory_symlink(root_ / "skins", root_ / "skins/loop");
    std::filesystem::create_symlink(root_ / "skins/ZuboClockData", root_ / "skins/link.txt");
    std::filesystem::create_symlink(root_ / "skins/gone", root_ / "skins/dangling");

    // The values are sums of Win32 attribute bits: ".dotfile" is archive 0x20 plus hidden 0x02,
    // and links add 0x400. The read-only bit appears on the file but not on the folder "Locked".
    // "back\\slash" is absent, since a device name cannot hold a backslash. Capitals come before
    // small letters because the order goes by character value.
    const Listing expected = {
        {L".dotfile", 0x22},      {L".hidden", 0x12},    {L"Locked", 0x10}, {L"Plain", 0x10},
        {L"ZuboClockData", 0x20}, {L"dangling", 0x424},  {L"link.txt", 0x420}, {L"loop", 0x410},
        {L"readonly.txt", 0x21},
    };
    EXPECT_EQ(ListAll(L"SKINS\\*"), expected);
    EXPECT_EQ(ListAll(L"\\skins\\*"), expected);
}

TEST_F(FindSearchTest, MatchesWildcardPatternsWithoutRegardToCase) {
    MakeFile("a/Main.BMP");
    MakeFile("a/Sprites.bmp");
    MakeFile("a/notes.txt");
    MakeFile("a/bmp");
    struct Case {
        const wchar_t* pattern;
        Listing expected;
    } const cases[] = {
        {L"a\\*.bmp", {{L"Main.BMP", 0x20}, {L"Sprites.bmp", 0x20}}},
        {L"a\\main.bmp", {{L"Main.BMP", 0x20}}},
        {L"a\\?otes.*", {{L"notes.txt", 0x20}}},
        {L"a\\*", {{L"Main.BMP", 0x20}, {L"Sprites.bmp", 0x20}, {L"bmp", 0x20}, {L"notes.txt", 0x20}}},
        {L"a\\*.png", {}},
        {L"missing\\*", {}},
        {L"a\\", {}},
    };
    // "*.bmp" needs the dot, so the file "bmp" is not matched, though "*" finds it. A missing
    // folder and a pattern without a name both give an empty listing.
    for (const Case& c : cases) EXPECT_EQ(ListAll(c.pattern), c.expected) << std::string(c.pattern, c.pattern + wcslen(c.pattern));
}

TEST_F(FindSearchTest, ReportsTheSizeAndRefusesHandlesThatAreNotLiveSearches) {
    MakeFile("f/one", "12345");
    WIN32_FIND_DATAW data;
    const HANDLE search = FindFirstFileW(L"f\\*", &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.nFileSizeLow, 5u);
    EXPECT_EQ(data.nFileSizeHigh, 0u);
    // The folder holds one file and the search ends after it, so "." and ".." are not delivered.
    EXPECT_EQ(FindNextFileW(search, &data), FALSE);
    EXPECT_EQ(FindClose(search), TRUE);
    // The first close ended the search; from then on its handle is refused like one that never
    // existed.
    EXPECT_EQ(FindClose(search), FALSE);
    EXPECT_EQ(FindNextFileW(search, &data), FALSE);
    EXPECT_EQ(FindClose(INVALID_HANDLE_VALUE), FALSE);
    EXPECT_EQ(FindClose(nullptr), FALSE);
}

TEST_F(FindSearchTest, WidensNamesWithTheLocaleAndPassesOverBytesItRejects) {
    // The locale decides how the bytes of a host name become wide characters. It belongs to the
    // whole process, so it is set back before the comparison.
    ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
    MakeFile("u/Zeit");
    MakeFile("u/\xc3\xa9t\xc3\xa9");  // "été"
    MakeFile("u/bad\xff");
    MakeFile("u/plain");
    const Listing listing = ListAll(L"u\\*");
    std::setlocale(LC_ALL, "C");
    // The name starting with byte 0xc3 sorts after "plain"; "bad\xff" is not valid UTF-8 and is
    // left out without ending the search.
    EXPECT_EQ(listing, (Listing{{L"Zeit", 0x20}, {L"plain", 0x20}, {L"\u00e9t\u00e9", 0x20}}));
}

TEST_F(FindSearchTest, PassesOverNamesTooLongForTheEntryRecord) {
    MakeFile("long/" + std::string(259, 'n'));
    MakeFile("long/" + std::string(255, 'k'));
    // A name of 255 characters has to come through whole, not shortened.
    const std::wstring kept(255, L'k');
    EXPECT_EQ(ListAll(L"long\\*"), (Listing{{kept, 0x20}}));
}

}  // namespace
}  // namespace zubo
