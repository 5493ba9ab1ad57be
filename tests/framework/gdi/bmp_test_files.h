/*
 * Supplies the picture, the file bytes and the folder that the bitmap tests share. PatternAt
 * defines one colour for each position; MakeBmp writes it into file bytes, PaintPattern paints it
 * on a bitmap and ShowsPattern compares a bitmap with it, so that all of them agree on one
 * picture. DeviceFolderTest makes a temporary folder the device folder, and its WriteFile and
 * ReadFile reach the same files from the host's side.
 */
#pragma once
// BMP files made byte by byte for one test, inside a fresh device folder.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/gdi/bitmap24.h"
#include "platform/files/device_folder.h"

namespace zubo::test {

// A distinct colour for every pixel of a small picture.
struct Rgb {
    int red, green, blue;
    bool operator==(const Rgb&) const = default;
};
// Red follows the column and green the row, each by an odd factor, so no two pixels share a colour
// up to 256 x 256. Pixel (1, 1) is 48, 58, 98.
inline Rgb PatternAt(int x, int y) { return Rgb{(x * 37 + 11) & 0xFF, (y * 53 + 5) & 0xFF, (x * 7 + y * 91) & 0xFF}; }

// The defaults describe a file that loads, so a test names only the fields it wants different.
struct BmpSpec {
    int width = 3;
    int height = 2;  // negative: rows stored top-down
    int infoSize = 40;
    int gap = 0;     // bytes between the headers and the rows
    // 0x4D42, which is stored low byte first as the letters BM.
    std::uint16_t signature = 19778;
    std::uint16_t planes = 1;
    std::uint16_t bitsPerPixel = 24;
    std::uint32_t compression = 0;
};

// Overwrites size bytes in place, lowest byte first. The vector must already reach to at + size,
// as nothing is checked or grown. Negative numbers come in as their two's complement: -2 is stored
// as FE FF FF FF.
inline void Put(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value, int size) {
    for (int k = 0; k < size; ++k) bytes[at + k] = static_cast<std::uint8_t>(value >> (8 * k));
}

// The file's bytes, with PatternAt as its picture.
inline std::vector<std::uint8_t> MakeBmp(const BmpSpec& spec) {
    const int rows = std::abs(spec.height);
    const int rowLength = (spec.width * 3 + 3) & ~3;
    const std::size_t offset = 14 + spec.infoSize + spec.gap;
    // The 0xEE stays in the fill bytes of each row, so a reader that takes fill for pixels shows
    // wrong colours.
    std::vector<std::uint8_t> bytes(offset + static_cast<std::size_t>(rowLength) * rows, 0xEE);
    std::fill(bytes.begin(), bytes.begin() + offset, 0);
    Put(bytes, 0, spec.signature, 2);
    Put(bytes, 2, static_cast<std::uint32_t>(bytes.size()), 4);
    Put(bytes, 10, static_cast<std::uint32_t>(offset), 4);
    Put(bytes, 14, spec.infoSize, 4);
    Put(bytes, 18, static_cast<std::uint32_t>(spec.width), 4);
    Put(bytes, 22, static_cast<std::uint32_t>(spec.height), 4);
    Put(bytes, 26, spec.planes, 2);
    Put(bytes, 28, spec.bitsPerPixel, 2);
    Put(bytes, 30, spec.compression, 4);
    for (int k = 0; k < rows; ++k) {
        // k counts rows in file order. With height 2 the first stored row is y = 1; with height -2
        // it is y = 0.
        const int y = spec.height < 0 ? k : rows - 1 - k;
        for (int x = 0; x < spec.width; ++x) {
            const Rgb colour = PatternAt(x, y);
            const std::size_t at = offset + static_cast<std::size_t>(k) * rowLength + x * 3;
            bytes[at] = static_cast<std::uint8_t>(colour.blue);
            bytes[at + 1] = static_cast<std::uint8_t>(colour.green);
            bytes[at + 2] = static_cast<std::uint8_t>(colour.red);
        }
    }
    return bytes;
}

// Paints PatternAt over the whole bitmap.
inline void PaintPattern(Bitmap24& bitmap) {
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            const Rgb colour = PatternAt(x, y);
            bitmap.SetPixelRGB(x, y, colour.red, colour.green, colour.blue);
        }
    }
}

inline Rgb PixelOf(Bitmap24& bitmap, int x, int y) {
    // GetPixelRGB leaves its outputs alone outside the bitmap, so such a pixel stays at -1 and
    // matches no colour of PatternAt.
    Rgb colour{-1, -1, -1};
    bitmap.GetPixelRGB(x, y, &colour.red, &colour.green, &colour.blue);
    return colour;
}

// Whether the bitmap is width x height and shows PatternAt.
inline ::testing::AssertionResult ShowsPattern(Bitmap24& bitmap, int width, int height) {
    // The size is compared first, so the loops below stay inside the bitmap.
    if (bitmap.Width() != width || bitmap.Height() != height) {
        return ::testing::AssertionFailure() << "size " << bitmap.Width() << " x " << bitmap.Height();
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!(PixelOf(bitmap, x, y) == PatternAt(x, y))) return ::testing::AssertionFailure() << "pixel " << x << "," << y;
        }
    }
    return ::testing::AssertionSuccess();
}

// A fresh device folder for each test, removed afterwards.
class DeviceFolderTest : public ::testing::Test {
public:
    void SetUp() override {
        // mkdtemp replaces the Xs in place, so the name must be a writable array and not a
        // literal.
        char folder[] = "/tmp/zubo-gdi-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        root_ = folder;
        device::SetDeviceFolder(root_.string());
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    std::string HostPath(const std::string& name) const { return (root_ / name).string(); }
    void WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        // The stream is a temporary: it closes at the end of the statement, so the file is
        // complete before a test loads it. An older file of that name is replaced.
        std::ofstream(HostPath(name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                               static_cast<std::streamsize>(bytes.size()));
    }
    // A file that cannot be opened reads as an empty vector.
    std::vector<std::uint8_t> ReadFile(const std::string& name) const {
        std::ifstream in(HostPath(name), std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    }

protected:
    std::filesystem::path root_;
};

}  // namespace zubo::test
