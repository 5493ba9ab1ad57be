/*
 * Stores the desktop wallpaper as a device path and hands it back on request; of the image itself
 * only the first bytes are looked at, when it is set.
 */
#include "platform/system/wallpaper.h"

#include "platform/api/system.h"
#include "platform/core/device_object.h"
#include "platform/system/device_file_contents.h"

namespace zubo {

namespace {

struct DeskWallpaper {
    std::wstring path;
};

std::wstring& CurrentWallpaper() { return device::CurrentPart<DeskWallpaper>(device::DevicePart::Wallpaper).path; }

// A BMP file begins with the two bytes "BM".
bool IsReadableBmp(LPCWSTR devicePath) {
    // Two bytes are enough, so a large image is not read whole; a shorter file gives fewer, hence
    // the size check before indexing.
    const auto start = device::ReadDeviceFile(devicePath, 2);
    return start && start->size() == 2 && (*start)[0] == 'B' && (*start)[1] == 'M';
}

}  // namespace

BOOL SystemParametersInfoW(UINT action, UINT, void* value, UINT) {
    if (action != SPI_SETDESKWALLPAPER || !value) return FALSE;
    const auto path = static_cast<LPCWSTR>(value);
    // Checked before the assignment, so a rejected file leaves the previous wallpaper in place.
    if (!IsReadableBmp(path)) return FALSE;
    CurrentWallpaper() = path;
    return TRUE;
}

}  // namespace zubo

namespace zubo::device {

const std::wstring& Wallpaper() { return CurrentWallpaper(); }

}  // namespace zubo::device
