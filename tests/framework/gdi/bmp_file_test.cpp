/*
 * Writes BMP files into a device folder of their own and checks what Bitmap24 makes of them.
 * MakeBmp builds a good file, which most refusal cases then spoil in one respect, so that a
 * refusal can be put down to that. LoadBmp answers null for a refused file, while the constructor
 * that takes a path falls back to a 5 x 5 bitmap. The later tests go the other way, saving a
 * bitmap and reading it back, and draw a file over an existing bitmap.
 */
#include <memory>

#include "framework/gdi/bitmap24.h"
#include "tests/framework/gdi/bmp_test_files.h"

namespace zubo {
namespace {

using test::BmpSpec;
using test::MakeBmp;
using test::ShowsPattern;

class BmpFile : public test::DeviceFolderTest {};

TEST_F(BmpFile, ReadsPaddedRowsBottomUpTopDownAndFromTheHeadersOffset) {
    // A spec lists width, height, info header size and gap in that order: {3, 2, 40, 10} puts the
    // rows at byte 14 + 40 + 10 = 64.
    struct Case {
        const char* name;
        BmpSpec spec;
    } const cases[] = {
        {"rows of 9 bytes and 3 fill bytes", {3, 2}},
        {"rows of 12 bytes without fill", {4, 2}},
        {"odd width", {5, 3}},
        {"top-down", {3, -2}},
        {"108-byte info header", {3, 2, 108}},
        {"124-byte info header", {5, -3, 124}},
        {"gap before the rows", {3, 2, 40, 10}},
    };
    for (const Case& c : cases) {
        WriteFile("picture.bmp", MakeBmp(c.spec));
        const std::unique_ptr<Bitmap24> bitmap(LoadBmp("picture.bmp"));
        ASSERT_NE(bitmap, nullptr) << c.name;
        EXPECT_TRUE(ShowsPattern(*bitmap, c.spec.width, std::abs(c.spec.height))) << c.name;
        // Three bytes a pixel rounded up to four: width 5 gives 15, then 16.
        EXPECT_EQ(bitmap->Stride(), (c.spec.width * 3 + 3) & ~3) << c.name;
    }
}

TEST_F(BmpFile, OffsetsBeforeOrBeyondTheRowsFallBackToByte54) {
    // The file has 78 bytes: 0 and 20 point into the headers and 1000 past the end. Byte 54 is
    // where the rows of this file really start, so the picture still comes out right.
    for (const std::uint32_t offset : {0u, 20u, 1000u}) {
        std::vector<std::uint8_t> bytes = MakeBmp({3, 2});
        test::Put(bytes, 10, offset, 4);
        WriteFile("picture.bmp", bytes);
        const std::unique_ptr<Bitmap24> bitmap(LoadBmp("picture.bmp"));
        ASSERT_NE(bitmap, nullptr);
        EXPECT_TRUE(ShowsPattern(*bitmap, 3, 2)) << offset;
    }
}

TEST_F(BmpFile, RefusedFilesGiveNullAndAFiveByFiveBitmap) {
    const std::vector<std::uint8_t> good = MakeBmp({});
    std::vector<std::uint8_t> swapped = good;
    // The two signature bytes change places, so the file begins with MB instead of BM.
    std::swap(swapped[0], swapped[1]);
    // Patches the width field of a finished file. MakeBmp sizes its buffer from the width, and -3
    // would give it rows of -8 bytes.
    const auto withWidth = [&](std::int32_t width) {
        std::vector<std::uint8_t> bytes = good;
        test::Put(bytes, 18, static_cast<std::uint32_t>(width), 4);
        return bytes;
    };
    // Wrong signature, depth, compression and planes, then sizes without pixels, then a file cut
    // inside its info header and an empty one.
    const std::vector<std::uint8_t> files[] = {
        swapped,
        MakeBmp({.bitsPerPixel = 8}),
        MakeBmp({.bitsPerPixel = 32}),
        MakeBmp({.compression = 1}),
        MakeBmp({.planes = 2}),
        withWidth(0),
        withWidth(-3),
        MakeBmp({.width = 3, .height = 0}),
        std::vector<std::uint8_t>(good.begin(), good.begin() + 30),
        {},
    };
    for (std::size_t k = 0; k < std::size(files); ++k) {
        WriteFile("bad.bmp", files[k]);
        // LoadBmp hands over ownership, so the unique_ptr frees the bitmap even if a bad file
        // should load.
        EXPECT_EQ(std::unique_ptr<Bitmap24>(LoadBmp("bad.bmp")), nullptr) << k;
        Bitmap24 fallback("bad.bmp");
        EXPECT_EQ(fallback.Width(), 5) << k;
        EXPECT_EQ(fallback.Height(), 5) << k;
        // Width 5 takes 15 bytes, filled up to 16.
        EXPECT_EQ(fallback.Stride(), 16) << k;
    }
    EXPECT_EQ(std::unique_ptr<Bitmap24>(LoadBmp("missing.bmp")), nullptr);
    EXPECT_EQ(Bitmap24("missing.bmp").Width(), 5);
}

// Sizes past the loader's bounds are refused from the header alone; at the bounds, whole files load.
TEST_F(BmpFile, SizesBeyondTheBoundsAreRefusedAndThoseAtThemRead) {
    // The cases place the bounds at 4096 for each side and 2048 x 1024 pixels in all. 2048 x 1025
    // has allowed sides and fails by its area alone, and a top-down height counts by its size. The
    // last height is written as a subtraction because the literal 0x80000000 would be unsigned.
    struct Case {
        int width, height;
        bool read;
    } const cases[] = {
        {4096, 1, true},      {1, 4096, true},      {1, -4096, true},      {2048, 1024, true},  {1024, -2048, true},
        {4097, 1, false},     {1, 4097, false},     {1, -4097, false},     {2048, 1025, false}, {4096, 4096, false},
        {16384, 4096, false}, {8192, 8192, false},  {0x7FFFFFFF, 2, false}, {2, -0x7FFFFFFF - 1, false},
    };
    for (const Case& c : cases) {
        // A whole file, so that only the size can refuse it.
        const std::int64_t rows = std::llabs(static_cast<std::int64_t>(c.height));
        // Up to 4194304 pixels the file gets all its rows, which takes in 2048 x 1025 but not 4096
        // x 4096. Larger sizes keep only a few bytes, which spares the test huge files.
        const bool whole = static_cast<std::int64_t>(c.width) * rows <= (1 << 22);
        std::vector<std::uint8_t> bytes = MakeBmp({1, 1});
        test::Put(bytes, 18, static_cast<std::uint32_t>(c.width), 4);
        test::Put(bytes, 22, static_cast<std::uint32_t>(c.height), 4);
        // The row length is worked out only for whole files, since three times a width of
        // 0x7FFFFFFF would overflow an int.
        if (whole) bytes.resize(54 + static_cast<std::size_t>((c.width * 3 + 3) & ~3) * static_cast<std::size_t>(rows));
        WriteFile("sized.bmp", bytes);
        const std::unique_ptr<Bitmap24> bitmap(LoadBmp("sized.bmp"));
        EXPECT_EQ(bitmap != nullptr, c.read) << c.width << " x " << c.height;
        if (bitmap) {
            // Multiplied in 64 bits; the equality also requires a positive Height() for rows
            // stored top-down.
            EXPECT_EQ(bitmap->Width() * static_cast<std::int64_t>(bitmap->Height()), c.width * rows);
        }
    }
}

// A file that does not hold the pixel rows its header claims is refused before any pixel memory is
// allocated, so a header of a few bytes cannot cost more than the file; only the last row's fill
// bytes may be missing.
TEST_F(BmpFile, AFileThatDoesNotHoldItsRowsIsRefused) {
    const std::vector<std::uint8_t> whole = MakeBmp({3, 3});  // rows of 9 bytes and 3 fill bytes
    const auto cut = [&](std::size_t size) { return std::vector<std::uint8_t>(whole.begin(), whole.begin() + size); };
    std::vector<std::uint8_t> farOffset = whole;
    // From byte 60 the rows run to byte 93 even without the last fill, and the file ends at 90.
    farOffset.at(10) = 60;  // rows claimed from byte 60: the last row is cut
    std::vector<std::uint8_t> claimsMore = whole;
    // The fields are little-endian, so 2048 is a low byte of 0 at 18 and an 8 at 19, and 1024 a 0
    // at 22 and a 4 at 23.
    claimsMore.at(19) = 2048 >> 8;  // 2048 x 1024
    claimsMore.at(18) = claimsMore.at(22) = 0;
    claimsMore.at(23) = 1024 >> 8;
    // The whole file is 54 + 3 * 12 = 90 bytes. At 87 only fill is gone and it loads; at 86 the
    // last pixel lacks a byte and it is refused.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool read;
    } const cases[] = {
        {"whole", whole, true},
        {"without the last row's fill", cut(whole.size() - 3), true},
        {"one byte of pixels short", cut(whole.size() - 4), false},
        {"the bottom row and part of the next", cut(54 + 12 + 5), false},
        {"the headers alone", cut(54), false},
        {"rows from an offset past their end", farOffset, false},
        {"a header claiming 2048 x 1024", claimsMore, false},
    };
    for (const Case& c : cases) {
        WriteFile("short.bmp", c.bytes);
        const std::unique_ptr<Bitmap24> bitmap(LoadBmp("short.bmp"));
        EXPECT_EQ(bitmap != nullptr, c.read) << c.name;
        if (bitmap) {
            EXPECT_TRUE(ShowsPattern(*bitmap, 3, 3)) << c.name;
        }
        // The constructor must judge the file as LoadBmp does: width 3 when it reads, 5 from the
        // fallback.
        EXPECT_EQ(Bitmap24("short.bmp").Width(), c.read ? 3 : 5) << c.name;
    }
}

TEST_F(BmpFile, SaveBmpWritesThe78ByteFileOfA3By2BitmapAndReadsItBack) {
    Bitmap24 bitmap(3, 2);
    test::PaintPattern(bitmap);
    ASSERT_TRUE(bitmap.SaveBmp("saved.bmp"));
    const std::vector<std::uint8_t> bytes = ReadFile("saved.bmp");
    // 54 bytes of headers and two rows of 12.
    ASSERT_EQ(bytes.size(), 78u);
    // Puts the low byte first, as the file stores its numbers, whatever the byte order of the
    // machine.
    const auto at32 = [&](int at) { return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24; };
    const auto at16 = [&](int at) { return bytes[at] | bytes[at + 1] << 8; };
    struct Field {
        // Each entry is a byte position, a field size and the value there. The positions follow
        // one another from 0 to 54, so no header byte goes unchecked.
        int at, size, value;
    } const fields[] = {{0, 2, 19778}, {2, 4, 78}, {6, 2, 0}, {8, 2, 0}, {10, 4, 54}, {14, 4, 40}, {18, 4, 3},
                        {22, 4, 2},    {26, 2, 1},  {28, 2, 24}, {30, 4, 0}, {34, 4, 0},  {38, 4, 0}, {42, 4, 0},
                        {46, 4, 0},    {50, 4, 0}};
    for (const Field& field : fields) EXPECT_EQ(field.size == 2 ? at16(field.at) : at32(field.at), field.value) << field.at;
    EXPECT_EQ(bytes[54 + 2], test::PatternAt(0, 1).red);  // the bottom row comes first
    const std::unique_ptr<Bitmap24> loaded(LoadBmp("saved.bmp"));
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(ShowsPattern(*loaded, 3, 2));
}

TEST_F(BmpFile, SaveBmpFailsOnlyWhenTheFileCannotBeOpened) {
    Bitmap24 bitmap(1, 1);
    EXPECT_FALSE(bitmap.SaveBmp("no such folder\\picture.bmp"));
}

TEST_F(BmpFile, DrawBmpFileScalesTheFileOverTheWholeBitmap) {
    WriteFile("small.bmp", MakeBmp({2, 2}));
    Bitmap24 bitmap(4, 4);
    ASSERT_TRUE(bitmap.DrawBmpFile("small.bmp"));
    for (int y = 0; y < 4; ++y) {
        // Each file pixel becomes a 2 x 2 block: (3, 1) shows the file's (1, 0).
        for (int x = 0; x < 4; ++x) EXPECT_EQ(test::PixelOf(bitmap, x, y), test::PatternAt(x / 2, y / 2)) << x << "," << y;
    }
    EXPECT_FALSE(bitmap.DrawBmpFile("missing.bmp"));
}

TEST_F(BmpFile, BitmapFromPathCopiesTheLoadedPicture) {
    // Stored top-down behind a 124-byte info header, yet the bitmap must have a height of 3 and
    // its top row first.
    WriteFile("picture.bmp", MakeBmp({5, -3, 124}));
    Bitmap24 bitmap("picture.bmp");
    EXPECT_TRUE(ShowsPattern(bitmap, 5, 3));
}

}  // namespace
}  // namespace zubo
