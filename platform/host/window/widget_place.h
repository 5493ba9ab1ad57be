#pragma once
// Where a widget sits on the host's screens, kept per device between runs, keyed by the device
// folder's identity (device::DeviceIdentity) so that every path to the same folder finds it. It
// belongs to the host, not to the device: the file lies in the user's configuration folder.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/window/widget_shape.h"

namespace zubo::host {

struct WindowPlace {
    int x;
    int y;
};

// A place as it is kept: relative to the top-left corner of the monitor of that name, or to that
// of the host's screens where the name is empty.
struct KeptPlace {
    WindowPlace place;
    std::string monitor;
};

// The file that keeps the place of the widget of a device:
// $XDG_CONFIG_HOME/zuboclock/widget-place-HASH (else ~/.config/...); empty without a home folder.
std::optional<std::filesystem::path> WidgetPlaceFile(const std::string& deviceKey);

// The place saved for the device; empty when none is, or the file is not one of ours.
std::optional<WindowPlace> LoadWidgetPlace(const std::filesystem::path& file, const std::string& deviceKey);
// Replaces the saved place at once (a new file renamed over the old one); false when it cannot.
bool SaveWidgetPlace(const std::filesystem::path& file, const std::string& deviceKey, WindowPlace place);
// The same with the monitor it is relative to: "X Y", the device's key and the monitor, a line each.
std::optional<KeptPlace> LoadKeptPlace(const std::filesystem::path& file, const std::string& deviceKey);
bool SaveKeptPlace(const std::filesystem::path& file, const std::string& deviceKey, const KeptPlace& kept);

// Whether a window of the size at the place has its middle on one of the screens.
bool IsOnAScreen(WindowPlace place, int width, int height, const std::vector<WindowRect>& screens);

}  // namespace zubo::host
