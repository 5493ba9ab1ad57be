// BMP files, sprite sheets and skins for the image targets, drawn into Bitmap24 and saved with
// SaveBmp inside a scratch device.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "framework/gdi/bitmap24.h"
#include "framework/gdi/bmp_format.h"
#include "fuzz/fuzz_device.h"
#include "fuzz/seeds/seeds.h"
#include "platform/files/device_folder.h"

namespace zubo::fuzz {
namespace {

struct Rgb {
    int red, green, blue;
};
constexpr Rgb kKey{159, 0, 159};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kFrameMarker{79, 171, 79};
constexpr Rgb kAnimationMarker{239, 79, 100};
constexpr Rgb kEndMarker{79, 239, 239};

void Put(Bitmap24& bitmap, int x, int y, Rgb c) { bitmap.SetPixelRGB(x, y, c.red, c.green, c.blue); }

void Fill(Bitmap24& bitmap, Rgb c) {
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) Put(bitmap, x, y, c);
    }
}

// The bytes SaveBmp writes for the bitmap.
Bytes Saved(Bitmap24& bitmap) {
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "zubo-fuzz-seed.bmp";
    device::SetDeviceFolder(scratch.parent_path().string());
    bitmap.SaveBmp(scratch.filename().c_str());
    std::ifstream in(scratch, std::ios::binary);
    Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(scratch);
    return bytes;
}

Bytes Pattern(int width, int height) {
    Bitmap24 bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) Put(bitmap, x, y, {x * 37 & 255, y * 53 & 255, (x + y) * 91 & 255});
    }
    return Saved(bitmap);
}

// Marks a frame of columns left ... right and rows top ... bottom, opened by the given marker.
void MarkFrame(Bitmap24& sheet, int left, int top, int right, int bottom, Rgb opening) {
    Put(sheet, left - 1, top - 1, opening);
    Put(sheet, right + 1, top - 1, kEndMarker);
    Put(sheet, right + 1, bottom + 1, kEndMarker);
}

// Three hands side by side in animation 0, each with its pivot marked, and a second animation below.
Bytes HandSheet() {
    Bitmap24 sheet(32, 60);
    Fill(sheet, kKey);
    const int widths[3] = {5, 7, 9};
    int left = 1;
    for (int f = 0; f < 3; ++f) {
        for (int y = 1; y <= 40; ++y) {
            for (int x = left; x < left + widths[f]; ++x) Put(sheet, x, y, {255, f * 100, 40});
        }
        Put(sheet, left + widths[f] / 2, 34, kGreen);
        MarkFrame(sheet, left, 1, left + widths[f] - 1, 40, f == 0 ? kAnimationMarker : kFrameMarker);
        left += widths[f] + 2;
    }
    MarkFrame(sheet, 1, 45, 6, 50, kAnimationMarker);
    return Saved(sheet);
}

Bytes Background(int width, int height) {
    Bitmap24 background(width, height);
    Fill(background, {0, 0, 200});
    Put(background, width / 2, height / 2, kGreen);
    return Saved(background);
}

// The skin target's input: the length of Main.bmp, a time of day, then both files.
Bytes SkinInput(const Bytes& main, const Bytes& sprites, std::uint8_t hour, std::uint8_t minute, std::uint8_t second) {
    Bytes input(7);
    bmp::Write32(input.data(), 0, static_cast<std::uint32_t>(main.size()));
    input[4] = hour;
    input[5] = minute;
    input[6] = second;
    input.insert(input.end(), main.begin(), main.end());
    input.insert(input.end(), sprites.begin(), sprites.end());
    return input;
}

}  // namespace

void WriteBmpSeeds(const std::filesystem::path& folder) {
    WriteSeed(folder, "3x2.bmp", Pattern(3, 2));
    WriteSeed(folder, "4x4.bmp", Pattern(4, 4));
    WriteSeed(folder, "1x7.bmp", Pattern(1, 7));
    Bytes topDown = Pattern(5, 3);
    bmp::Write32(topDown.data(), bmp::kHeightAt, static_cast<std::uint32_t>(-3));
    WriteSeed(folder, "5x3-top-down.bmp", topDown);
    // Headers of large pictures over a few bytes of rows (the rest reads as black), marked to be read.
    const struct {
        std::int32_t width, height;
    } large[] = {{1025, 1024}, {2048, -2048}, {8192, -8192}, {16384, 4096}};
    for (const auto& [width, height] : large) {
        Bytes bytes = Pattern(4, 4);
        bmp::Write32(bytes.data(), bmp::kWidthAt, static_cast<std::uint32_t>(width));
        bmp::Write32(bytes.data(), bmp::kHeightAt, static_cast<std::uint32_t>(height));
        bytes[kLargeBmpByteAt] = 1;
        WriteSeed(folder, std::to_string(width) + "x" + std::to_string(height) + ".bmp", bytes);
    }
}

void WriteSpriteSheetSeeds(const std::filesystem::path& folder) {
    Bitmap24 sheet(10, 8);
    Fill(sheet, kKey);
    MarkFrame(sheet, 1, 1, 3, 2, kAnimationMarker);
    MarkFrame(sheet, 6, 1, 7, 3, kFrameMarker);
    WriteSeed(folder, "two-frames.bmp", Saved(sheet));
    WriteSeed(folder, "hands.bmp", HandSheet());
}

void WriteSkinSeeds(const std::filesystem::path& folder) {
    const Bytes hands = HandSheet();
    WriteSeed(folder, "good-skin", SkinInput(Background(240, 320), hands, 13, 30, 0));
    WriteSeed(folder, "small-background", SkinInput(Background(16, 16), hands, 6, 15, 30));
}

}  // namespace zubo::fuzz
