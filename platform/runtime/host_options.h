#pragma once
// The runner's command line: the host options that configure the emulated device.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/backlight.h"
#include "platform/core/device.h"

namespace zubo::runtime {

// The host's window system for the window: the one the session runs, or the one asked for.
enum class WindowSystem { Session, X11, Wayland };

struct HostOptions {
    std::optional<std::string> deviceFolder;   // --device; empty for the user's default device
    int scale = 2;
    bool scaleGiven = false;                   // --scale; else the window follows the monitor's dpi
    bool fullscreen = false;
    bool headless = false;
    bool terminal = false;                     // --terminal
    WindowSystem windowSystem = WindowSystem::Session;  // --backend
    bool widget = false;                       // --widget
    device::WindowLayer layer = device::WindowLayer::Normal;  // --above, --below
    int opacity = 100;                         // --opacity, in percent
    bool clickThrough = false;                 // --click-through
    std::optional<bool> autostart;             // --autostart on|off
    std::optional<device::WindowSpot> move;    // --move X,Y: move the running copy's window there
    std::optional<device::NightHours> night;   // --night
    std::optional<int> startSecondOfDay;      // --time
    std::string timeZone;                      // --tz; empty for the host's local time
    device::PixelFormat format = device::PixelFormat::Rgb565;
    std::optional<std::string> scriptFile;     // --script; "-" for standard input
    std::optional<std::string> screenshotFile; // --screenshot
    bool busy = false;
    bool mute = false;
    bool close = false;                        // --close: ask the copy running on the device to close
};

enum class OptionsAction { Run, ShowHelp, ShowVersion, Refuse };

struct ParsedOptions {
    OptionsAction action = OptionsAction::Run;
    HostOptions options;
    std::string message;  // why the command line was refused, without the program's name
};

// Reads the arguments after the program's name, left to right; the first bad option, or --help or
// --version, decides the action.
ParsedOptions ParseHostOptions(const std::vector<std::string>& arguments);

// The text of --help and of --version, each ending in a newline.
std::string UsageText();
std::string VersionText();

}  // namespace zubo::runtime
