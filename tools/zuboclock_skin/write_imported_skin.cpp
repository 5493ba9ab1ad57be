/*
 * Writes a skin's two bitmaps into a staging folder beside the target, then renames them into
 * place, so a failed save leaves the target as it was. SaveBackground and SaveSheet pass bare file
 * names, which is why the device folder must point at the staging folder before either runs. The
 * staging folder is removed whether the move works or fails.
 */
#include "tools/zuboclock_skin/write_imported_skin.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "framework/gdi/bitmap24.h"
#include "framework/graphics/sprite_sheet.h"
#include "platform/files/device_folder.h"

namespace zubo::skins {

namespace fs = std::filesystem;

namespace {

// Both savers pick their name from here by index, and MoveIntoPlace moves exactly these files.
constexpr const char* kSkinFiles[] = {"Main.bmp", "Sprites.bmp"};

bool SaveBackground(const Picture& background);
bool SaveSheet(const std::array<HandFrame, 3>& hands);
void Paint(Bitmap24& bitmap, int left, int top, const Picture& picture);
void Put(Bitmap24& bitmap, int x, int y, const MarkerColour& colour);
bool MoveIntoPlace(const fs::path& staging, const fs::path& out, std::string* problem);

}  // namespace

bool WriteImportedSkin(const ImportedSkin& skin, const std::string& outFolder, std::string* problem) {
    fs::path out = fs::absolute(fs::path(outFolder)).lexically_normal();
    // A path with a trailing slash, such as skins/mine/, has an empty file name; its parent is the
    // same folder without the slash, which the staging name needs.
    if (!out.has_filename()) out = out.parent_path();
    std::error_code error;
    if (fs::exists(out, error) && !fs::is_directory(out, error)) {
        *problem = outFolder + ": not a folder";
        return false;
    }
    // For /a/mine and process 42 this is /a/.mine.import-42. Sharing the parent normally keeps the
    // renames within one file system, and the process number keeps simultaneous imports apart.
    const fs::path staging = out.parent_path() / ("." + out.filename().string() + ".import-" + std::to_string(getpid()));
    // create_directory returns false for a folder that already exists, so a leftover of the same
    // name has to go first.
    fs::remove_all(staging, error);
    if (!fs::create_directory(staging, error)) {
        *problem = staging.string() + ": cannot create the folder: " + error.message();
        return false;
    }
    device::SetDeviceFolder(staging.string());
    if (!SaveBackground(skin.background) || !SaveSheet(skin.hands)) {
        *problem = staging.string() + ": cannot write the skin's files";
        fs::remove_all(staging, error);
        return false;
    }
    const bool moved = MoveIntoPlace(staging, out, problem);
    // After a whole-folder rename nothing is left here, which remove_all accepts; otherwise this
    // clears the emptied folder or the files that did not move.
    fs::remove_all(staging, error);
    return moved;
}

namespace {

bool SaveBackground(const Picture& background) {
    Bitmap24 bitmap(background.width, background.height);
    Paint(bitmap, 0, 0, background);
    // Set after the painting, which would otherwise cover the marker.
    bitmap.SetPixelRGB(kCentreX, kCentreY, kMarkerGreen.red, kMarkerGreen.green, kMarkerGreen.blue);
    return bitmap.SaveBmp(kSkinFiles[0]);
}

// The hands side by side below a row of markers: each frame opened diagonally above and left of
// it (the first with the animation marker), closed by an end marker right of that and one below
// it in the same column.
bool SaveSheet(const std::array<HandFrame, 3>& hands) {
    int width = 0;
    int height = 0;
    for (const HandFrame& hand : hands) {
        // Two extra columns and rows per hand hold its markers. Hands of 10 x 40, 12 x 50 and 8 x
        // 30 need a sheet of 36 x 52 and start at columns 1, 13 and 27.
        width += hand.picture.width + 2;
        height = std::max(height, hand.picture.height + 2);
    }
    Bitmap24 sheet(width, height);
    // Filling first leaves the colour key wherever no hand or marker is put, such as below the
    // shorter hands.
    Paint(sheet, 0, 0, Picture{width, height, std::vector<Rgb>(static_cast<std::size_t>(width * height), kColourKey)});
    int left = 1;
    for (std::size_t f = 0; f < hands.size(); ++f) {
        const Picture& picture = hands[f].picture;
        Paint(sheet, left, 1, picture);
        Put(sheet, left - 1, 0, f == 0 ? kAnimationMarker : kFrameMarker);
        Put(sheet, left + picture.width, 0, kEndMarker);
        // The row follows this hand's own height, not the sheet's: a first hand of 10 x 40 is
        // closed at (11, 0) and (11, 41).
        Put(sheet, left + picture.width, picture.height + 1, kEndMarker);
        left += picture.width + 2;
    }
    return sheet.SaveBmp(kSkinFiles[1]);
}

// Does no clipping of its own, so callers size the bitmap to hold the picture at that offset.
void Paint(Bitmap24& bitmap, int left, int top, const Picture& picture) {
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const Rgb& colour = picture.At(x, y);
            bitmap.SetPixelRGB(left + x, top + y, colour.red, colour.green, colour.blue);
        }
    }
}

void Put(Bitmap24& bitmap, int x, int y, const MarkerColour& colour) {
    bitmap.SetPixelRGB(x, y, colour.red, colour.green, colour.blue);
}

// A new folder is renamed into place whole; into an existing one each file is renamed over its old copy.
bool MoveIntoPlace(const fs::path& staging, const fs::path& out, std::string* problem) {
    std::error_code error;
    if (!fs::exists(out, error)) {
        fs::rename(staging, out, error);
    } else {
        for (const char* file : kSkinFiles) {
            fs::rename(staging / file, out / file, error);
            // Stops at the first failure, because the next rename would overwrite the error
            // reported below.
            if (error) break;
        }
    }
    if (error) *problem = out.string() + ": cannot put the skin there: " + error.message();
    return !error;
}

}  // namespace

}  // namespace zubo::skins
