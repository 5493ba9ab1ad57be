/*
 * Checks a skin folder in stages and collects the findings as text. CheckSkin looks at the folder,
 * then at whether both bitmaps can be read, then loads them and checks the background's size and
 * the number of frames; errors at one stage end the check before the next relies on them. The last
 * stage searches for the centre and pivot markers, which can add warnings but no errors. The check
 * sets the device folder, display format and colour key for the whole process, and loading comes
 * after that. RunCheckCommand prints the report and turns it into an exit code.
 */
#include "tools/zuboclock_skin/check_skin.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "clock/skin_rules.h"
#include "framework/gdi/bmp_layout.h"
#include "framework/graphics/pixel.h"
#include "framework/graphics/sprite_sheet.h"
#include "platform/api/stdio.h"
#include "platform/files/device_folder.h"
#include "tools/zuboclock_skin/regular_file.h"

namespace zubo::skins {

namespace {

// Indexed by frame number, so the order must match the frames of animation 0.
const char* const kHandNames[kHandFrames] = {"second hand", "minute hand", "hour hand"};

// The text printf would write for format and args; a text without arguments is taken as it stands,
// never read as a format.
template <typename... Args>
std::string Format(const char* format, Args... args) {
    // A percent sign in a plain text therefore comes through unchanged.
    if constexpr (sizeof...(Args) == 0) {
        return format;
    } else {
        // The first call writes nothing and returns the length needed. A negative result, meaning
        // failure, is turned into an empty text below.
        const int length = std::snprintf(nullptr, 0, format, args...);
        std::string text(static_cast<std::size_t>(std::max(length, 0)), '\0');
        // The size passed includes the terminating zero, for which a std::string has room beyond
        // size().
        std::snprintf(text.data(), text.size() + 1, format, args...);
        return text;
    }
}

// Gathers findings while the check runs. Errors and warnings are kept apart because only errors
// make the skin fail.
struct Report {
    SkinReport found;

    template <typename... Args>
    void Error(const char* file, const char* format, Args... args) {
        found.errors.push_back({file, Format(format, args...)});
    }
    template <typename... Args>
    void Warning(const char* format, Args... args) {
        found.warnings.push_back("warning: " + Format(format, args...));
    }
};

bool CheckReadable(const char* file, Report& report);
void CheckCentre(Surface& background, Report& report, int* centreX, int* centreY);
void CheckHand(SpriteSheet& sheet, int frame, Report& report, int* pivotX, int* pivotY);

}  // namespace

SkinReport CheckSkin(const std::string& hostFolder) {
    Report report;
    std::error_code error;
    if (!std::filesystem::is_directory(hostFolder, error)) {
        // The empty file name stands for the folder itself; DescribeSkinError then prints the
        // folder alone.
        report.Error("", "not a folder");
        return report.found;
    }
    std::filesystem::path folder = std::filesystem::path(hostFolder).lexically_normal();
    // A path such as "skins/x/" has an empty last part. Without this step the trailing slash would
    // make the link test look at the target instead of the link.
    if (!folder.has_filename()) folder = folder.parent_path();
    if (std::filesystem::is_symlink(folder, error)) {
        report.Warning("%s is a link: the clock lists only plain folders and will not offer it",
                       hostFolder.c_str());
    }
    // Must come before the bitmaps are opened, since they are named below without a folder.
    device::SetDeviceFolder(hostFolder);
    // Colours convert as they would on an open 5-6-5 display.
    g_displayProps.ffFormat = kfDirect | kfDirect565;
    // MakePixel is called after the format is set, so that the key is in the same form as the
    // loaded pixels.
    g_colorKey = MakePixel(159, 0, 159);
    // The single | evaluates both sides, so problems in both files are reported in one run; ||
    // would stop after the first.
    if (!CheckReadable("Main.bmp", report) | !CheckReadable("Sprites.bmp", report)) {
        return report.found;
    }
    Surface background("Main.bmp");
    if (background.width != kSkinWidth || background.height != kSkinHeight) {
        report.Error("Main.bmp", "the background is %d x %d pixels; it must be 240 x 320",
                     background.width, background.height);
    }
    SpriteSheet sheet("Sprites.bmp");
    // At(0) is reached only when there is an animation; a sheet with none counts as 0 frames.
    const int frames = sheet.animations.count == 0 ? 0 : sheet.animations.At(0).frameCount;
    if (frames < kHandFrames) {
        report.Error("Sprites.bmp", "animation 0 has %d frame(s); the clock needs 3 (second, minute "
                     "and hour hand), each opened by a marker at the pixel above and left of it",
                     frames);
    }
    // The steps below scan the full 240 x 320 area and select frames 0 to 2, so they need the size
    // and frame count checked above.
    if (!report.found.errors.empty()) {
        return report.found;
    }
    int centre[2];
    int pivots[kHandFrames][2];
    CheckCentre(background, report, &centre[0], &centre[1]);
    // Fills in every pivot, by marker or by fallback, so the summary below has no unset values.
    for (int f = 0; f < kHandFrames; ++f) CheckHand(sheet, f, report, &pivots[f][0], &pivots[f][1]);
    report.found.summary = Format("good skin: centre (%d, %d), second hand pivot (%d, %d), minute hand "
                                  "pivot (%d, %d), hour hand pivot (%d, %d)%s",
                                  centre[0], centre[1], pivots[0][0], pivots[0][1], pivots[1][0],
                                  pivots[1][1], pivots[2][0], pivots[2][1],
                                  report.found.warnings.empty() ? "" : ", with warnings");
    return report.found;
}

std::string DescribeSkinError(const std::string& hostFolder, const SkinError& error) {
    // The path operator adds a separator only when one is needed, so "skins/x/" and "skins/x" both
    // name the file with a single slash.
    const std::string where = error.file.empty() ? hostFolder : (std::filesystem::path(hostFolder) / error.file).string();
    return where + ": " + error.text;
}

int RunCheckCommand(const CommandArguments& arguments) {
    // Relies on the command line having supplied at least one operand.
    const std::string& folder = arguments.operands[0];
    const SkinReport report = CheckSkin(folder);
    for (const std::string& warning : report.warnings) std::printf("%s\n", warning.c_str());
    for (const SkinError& error : report.errors) SayError(DescribeSkinError(folder, error));
    // Warnings alone still lead to the summary and exit code 0.
    if (!report.errors.empty()) return 1;
    std::printf("%s: %s\n", folder.c_str(), report.summary.c_str());
    return 0;
}

namespace {

// A file must be a regular file holding a 24-bit uncompressed BMP that the loader takes. The
// file is first opened without waiting, so a FIFO in its place is refused rather than waited on.
bool CheckReadable(const char* file, Report& report) {
    // Yields no value when the device name cannot be resolved; the file is then reported with the
    // initial text of problem.
    const std::optional<std::string> hostPath = device::ResolveDevicePath(file);
    std::string problem = "missing or unreadable";
    const RegularFile opened =
        hostPath ? OpenRegularFile((std::filesystem::path(device::DeviceFolder()) / *hostPath).string(), &problem)
                 : RegularFile{};
    if (!opened.fd) {
        report.Error(file, "%s", problem.c_str());
        return false;
    }
    // The second opening goes through the device name, the same name that the bitmaps are loaded
    // by.
    FILE* stream = fopen(file, "rb");
    if (stream == nullptr) {
        report.Error(file, "missing or unreadable");
        return false;
    }
    const BmpLayout layout = ReadBmpLayout(stream);
    fclose(stream);
    // Readable is the one verdict that returns true; the others add an error and leave the switch
    // for the return of false.
    switch (layout.verdict) {
    case BmpVerdict::Readable:
        return true;
    case BmpVerdict::NotBmp:
        report.Error(file, "not a BMP file the clock can read (24 bits per pixel, uncompressed)");
        break;
    case BmpVerdict::BadSize:
        report.Error(file, "the header says %d x %d pixels, which is no picture", layout.width, layout.height);
        break;
    case BmpVerdict::TooLarge:
        report.Error(file, "the picture is %d x %d pixels; the clock reads none wider or taller than %d pixels "
                     "or of more than %lld pixels",
                     layout.width, layout.height, kMostBmpSide, kMostBmpPixels);
        break;
    case BmpVerdict::CutShort:
        report.Error(file, "the file is cut short: its %d x %d pixels need %lld bytes from byte %ld on, and it "
                     "holds %lld bytes in all",
                     layout.width, layout.height, layout.rowBytes, layout.rowsAt, static_cast<long long>(opened.size));
        break;
    }
    return false;
}

void CheckCentre(Surface& background, Report& report, int* centreX, int* centreY) {
    // The green marker is passed as a converted pixel, to match the form of the surface. The scan
    // gives the number of markers and the places of the first and last.
    const MarkerScan scan =
        ReplaceMarkers(background, 0, 0, kSkinWidth, kSkinHeight, MakePixel(0, 255, 0));
    *centreX = scan.count > 0 ? scan.lastX : kFirstCentreX;
    *centreY = scan.count > 0 ? scan.lastY : kFirstCentreY;
    // A missing or repeated marker is a warning, because a centre can still be chosen: the fixed
    // first centre or the last marker.
    if (scan.count == 0) {
        report.Warning("Main.bmp: no centre marker (a pure green pixel, 0 255 0); the clock keeps the "
                       "centre of the skin shown before, or uses (120, 160) when it is the first");
    } else if (scan.count > 1) {
        report.Warning("Main.bmp: %d centre markers, the first at (%d, %d); only the last, at (%d, "
                       "%d), counts",
                       scan.count, scan.firstX, scan.firstY, scan.lastX, scan.lastY);
    }
}

void CheckHand(SpriteSheet& sheet, int frame, Report& report, int* pivotX, int* pivotY) {
    // Selects the frame that the origin, width and height below refer to.
    sheet.SetFrame(0, frame);
    std::int32_t left = 0;
    std::int32_t top = 0;
    sheet.FrameOrigin(&left, &top);
    const int width = sheet.FrameWidth();
    const int height = sheet.FrameHeight();
    const char* name = kHandNames[frame];
    int keyPixels = 0;
    for (int y = 0; y < height; ++y) {
        // Counted before ReplaceMarkers gets the sheet. The frame is a window in the wider sheet:
        // with width 41 and origin (12, 1), pixel (2, 3) is at 4 * 41 + 14 = 178.
        for (int x = 0; x < width; ++x) keyPixels += sheet.pixels[(top + y) * sheet.width + left + x] == g_colorKey;
    }
    const MarkerScan scan = ReplaceMarkers(sheet, left, top, width, height, MakePixel(0, 255, 0));
    *pivotX = scan.count > 0 ? scan.lastX : width / 2;
    *pivotY = scan.count > 0 ? scan.lastY : height - 1;
    // The pivot is given relative to the frame, while left and top locate the frame in the sheet.
    if (scan.count == 0) {
        report.Warning("Sprites.bmp: the %s (frame %d, %d x %d pixels at (%d, %d)) has no pivot "
                       "marker; the clock keeps the pivot of the skin shown before, or turns it "
                       "about (%d, %d), the middle of its bottom row, when it is the first",
                       name, frame, width, height, left, top, *pivotX, *pivotY);
    } else if (scan.count > 1) {
        report.Warning("Sprites.bmp: the %s (frame %d at (%d, %d)) has %d pivot markers, the first "
                       "at (%d, %d); only the last, at (%d, %d), counts",
                       name, frame, left, top, scan.count, scan.firstX, scan.firstY, scan.lastX,
                       scan.lastY);
    }
    // One key pixel anywhere in the frame is enough to avoid this warning.
    if (keyPixels == 0) {
        report.Warning("Sprites.bmp: the %s (frame %d at (%d, %d)) has no colour-key pixel (159 0 "
                       "159), so its whole %d x %d rectangle covers the face",
                       name, frame, left, top, width, height);
    }
}

}  // namespace

}  // namespace zubo::skins
