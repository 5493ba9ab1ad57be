/*
 * Checks the text helpers, the id counter, the random number packing, the conversions between
 * narrow and wide strings, and the file test, mostly from tables of inputs and results. Three
 * kinds of state outlive a single call here: the id counter, the seed of rand and the C locale.
 * The tests that use the seed or the locale set it themselves, while the id test relies on a
 * counter nobody has used.
 */
#include "framework/support/string_utils.h"

#include "framework/support/packed_draws.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "tests/platform/files/device_tree.h"

namespace zubo {
namespace {

TEST(StringUtilsTest, LastDotIndexFindsTheLastDot) {
    struct Case {
        const char* text;
        std::int32_t index;
    } const cases[] = {{"a.b.c", 3}, {"abc", -1}, {"", -1}, {".", 0}, {"skin.", 4}};
    for (const Case& c : cases) EXPECT_EQ(LastDotIndex(c.text), c.index) << c.text;
}

TEST(StringUtilsTest, ExtensionEqualsComparesTheWholeRestIgnoringCase) {
    struct Case {
        const char* path;
        const char* extension;
        bool equal;
    } const cases[] = {
        {"Skin.BMP", "bmp", true},  {"skin.bmpx", "bmp", false}, {"skin.bm", "bmp", false},
        {"bmp", "bmp", true},       {"a.bmp.txt", "bmp", false}, {"a.b", "", false},
        {"a.", "", true},           {"", "", true},              {"bmp", "bm", false},
    };
    // The rest after the last dot is compared, or the whole text when there is no dot, so "bmp"
    // matches "bmp". A path ending in a dot has an empty extension.
    for (const Case& c : cases) EXPECT_EQ(ExtensionEquals(c.path, c.extension), c.equal) << c.path << " " << c.extension;
}

TEST(StringUtilsTest, ParseNumberReadsSignDigitsAndFraction) {
    struct Case {
        const char* text;
        bool parsed;
        double value;
    } const cases[] = {
        {"12.5", true, 12.5}, {"-3", true, -3.0},  {"7abc", true, 7.0}, {"5.", true, 5.0},
        {"-.5", true, -0.5},  {"0.25x", true, 0.25}, {".5", false, 0.0}, {"+1", false, 0.0},
        {" 1", false, 0.0},   {"", false, 0.0},    {"1e3", true, 1.0},
    };
    for (const Case& c : cases) {
        // Starting from 99 shows that a failed parse stores 0. Parsing stops at the first
        // character that does not fit, so "1e3" gives 1. A fraction without a leading digit is
        // taken only after a minus.
        double value = 99.0;
        EXPECT_EQ(ParseNumber(c.text, &value), c.parsed) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(StringUtilsTest, ParseNumberOfALoneMinusIsNegativeZero) {
    double value = 1.0;
    EXPECT_TRUE(ParseNumber("-", &value));
    EXPECT_EQ(value, 0.0);
    // Negative zero compares equal to 0.0, so the sign has to be looked at separately.
    EXPECT_TRUE(std::signbit(value));
}

TEST(StringUtilsTest, ParseNumberScalesTheFractionByRepeatedTenths) {
    double value = 0.0;
    ASSERT_TRUE(ParseNumber("0.123", &value));
    // The expected value repeats the same multiplications and additions, because rounding can
    // leave it a little off the literal 0.123.
    EXPECT_EQ(value, 0.0 + 1 * 0.1 + 2 * (0.1 * 0.1) + 3 * (0.1 * 0.1 * 0.1));
}

TEST(StringUtilsTest, CompareNoCaseGivesMinusOneZeroOrOne) {
    struct Case {
        const char* a;
        const char* b;
        int result;
    } const cases[] = {
        {"Apple", "apple", 0}, {"app", "apple", -1}, {"apple", "app", 1}, {"b", "A", 1},
        {"", "", 0},           {"zebra", "Zoo", -1}, {"\xE9", "a", -1},   {"a", "\xE9", 1},
        {"\xE9", "\xE8", 1},   {"\x80", "\xFF", -1}, {"Z", "[", 1},
    };
    // Bytes compare as signed, so \xE9 sorts before "a" and \x80 before \xFF. Letters are folded
    // to lower case: "Z" becomes "z" (122) and lands after "[" (91), where upper case (90) would
    // land before it.
    for (const Case& c : cases) EXPECT_EQ(CompareNoCase(c.a, c.b), c.result) << c.a << " " << c.b;
}

TEST(StringUtilsTest, StartsWithComparesBytesCaseSensitively) {
    struct Case {
        const char* text;
        const char* prefix;
        bool starts;
    } const cases[] = {
        {"fire1", "fire", true}, {"fi", "fire", false}, {"fire", "", true}, {"", "", true},
        {"Fire1", "fire", false}, {"fire", "fire", true}, {"", "a", false},
    };
    for (const Case& c : cases) EXPECT_EQ(StartsWith(c.text, c.prefix), c.starts) << c.text << " " << c.prefix;
}

TEST(StringUtilsTest, NextIdCountsFromOne) {
    // The counter belongs to the process, so this holds only while nothing has called NextId
    // earlier in the same run.
    EXPECT_EQ(NextId(), 1);
    EXPECT_EQ(NextId(), 2);
    EXPECT_EQ(NextId(), 3);
    EXPECT_EQ(g_nextId, 4);
}

TEST(StringUtilsTest, Random31PacksFourDrawsFirstDrawHighest) {
    for (const unsigned seed : {1u, 7u, 12345u}) {
        std::srand(seed);
        std::uint32_t packed = 0;
        // Each draw gives its low 8 bits, and three later shifts carry the first draw into the top
        // byte.
        for (int draw = 0; draw < 4; ++draw) packed = packed << 8 | (static_cast<std::uint32_t>(std::rand()) & 0xFF);
        const auto signedValue = static_cast<std::int32_t>(packed);
        // The same seed again makes Random31 see the same four draws.
        std::srand(seed);
        EXPECT_EQ(Random31(), signedValue < 0 ? -signedValue : signedValue) << seed;
    }
}

TEST(StringUtilsTest, Random31OfTheSignBitAloneIsZero) {
    struct Case {
        std::uint32_t packed;
        std::int32_t value;
    } const cases[] = {
        {0, 0}, {0x7FFFFFFF, 0x7FFFFFFF}, {0xFFFFFFFF, 1}, {0x80000001, 0x7FFFFFFF}, {0x80000000, 0},
    };
    // 0xFFFFFFFF is -1 and gives 1; 0x80000001 gives the largest value, 0x7FFFFFFF. 0x80000000 has
    // no positive counterpart in 32 bits, so it gives 0.
    for (const Case& c : cases) EXPECT_EQ(PackedDrawsMagnitude(c.packed), c.value) << c.packed;
}

// The conversions follow the C locale, which holds for the whole process: UTF-8 is set for each
// test and "C" put back after it.
class WideStringsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr); }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(WideStringsTest, NewStringsConvertBothWays) {
    // The literal is split before the "e" because a hex escape takes in all hex digits that
    // follow, and "e" is one.
    wchar_t* const wide = NewWideString("Gr\xC3\xBC\xC3\x9F""e.bmp");
    EXPECT_STREQ(wide, L"Gr\u00FC\u00DFe.bmp");
    char* const narrow = NewNarrowString(wide);
    EXPECT_STREQ(narrow, "Gr\xC3\xBC\xC3\x9F""e.bmp");
    // Both strings are arrays that the caller owns, hence delete[].
    delete[] narrow;
    delete[] wide;
}

TEST_F(WideStringsTest, ConversionsIntoBuffersTerminateOrRefuse) {
    wchar_t wide[8];
    NarrowToWide(wide, "skin");
    EXPECT_STREQ(wide, L"skin");
    // \xFF cannot occur in UTF-8; the whole result becomes empty, without keeping the "a".
    NarrowToWide(wide, "a\xFF");
    EXPECT_STREQ(wide, L"");

    char narrow[8];
    // The filler makes a missing terminator show up in the comparison.
    std::memset(narrow, 'x', sizeof narrow);
    WideToNarrow(narrow, L"skin");
    EXPECT_STREQ(narrow, "skin");
    // Two characters need four bytes in UTF-8, more than the three the destination holds.
    std::memset(narrow, 'x', sizeof narrow);
    WideToNarrow(narrow, L"\u00FC\u00DF");
    EXPECT_STREQ(narrow, "");
}

using FileExistsTest = device::DeviceTree;

TEST_F(FileExistsTest, OpensDeviceFilesOnly) {
    MakeFile("My Documents/Skin.bmp");
    MakeFolder("My Documents/skins");
    EXPECT_TRUE(FileExists("My Documents\\Skin.bmp"));
    // Device paths ignore case and may start with a backslash.
    EXPECT_TRUE(FileExists("\\my documents\\skin.BMP"));
    EXPECT_FALSE(FileExists("My Documents\\missing.bmp"));
    // The same existing file under its full host path must not be found.
    EXPECT_FALSE(FileExists((root_ / "My Documents/Skin.bmp").c_str()));
}

}  // namespace
}  // namespace zubo
