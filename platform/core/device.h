#pragma once
// The emulated device's own state: its settings, its screen memory, its clock and its keys.
// Only platform code includes this.
#include <cstdint>
#include <optional>
#include <string>

namespace zubo::device {

constexpr int kScreenWidth = 240;
constexpr int kScreenHeight = 320;
constexpr int kScreenPixels = kScreenWidth * kScreenHeight;

enum class PixelFormat { Rgb565, Rgb555 };

// Where the window stays among the host's other windows.
enum class WindowLayer { Normal, Above, Below };

// A place on the host's screens, in pixels from the top-left corner of them all.
struct WindowSpot {
    int x;
    int y;
    bool operator==(const WindowSpot&) const = default;
};

// What the host options chose for this run; set once by the runner before the program starts.
struct Settings {
    PixelFormat format = PixelFormat::Rgb565;
    bool busy = false;        // PeekMessageW never waits for host events
    bool mute = false;        // sounds are counted and timed but silent
    int scale = 2;            // window pixels per device pixel
    bool scaleFollowsMonitor = false;  // no --scale: the host's dpi may make the scale larger
    bool fullscreen = false;
    bool widget = false;      // --widget: a borderless window in the shape of the face
    WindowLayer layer = WindowLayer::Normal;  // --above, --below
    int opacity = 100;        // --opacity: the window's opacity in percent, 1 to 100
    bool clickThrough = false;  // --click-through: the pointer and the wheel reach what lies below
    std::optional<int> startSecondOfDay;  // --time: local time at start, in seconds since midnight
    std::string timeZone;     // --tz: empty for the host's local time
};

Settings& CurrentSettings();

// The one 240 x 320 screen of 16-bit pixels, rows packed top to bottom.
std::uint16_t* ScreenPixels();

// Milliseconds since the device started, in 64 bits so that sums of device time never wrap.
// Virtual (headless) time moves only when the device waits; real time follows the host's
// monotonic clock.
std::uint64_t MillisecondsSinceStart();
// The same in 32 bits, as the device's tick count: it wraps after 49 d 17 h 02 min 47.296 s.
std::uint32_t Milliseconds();
void UseVirtualTime(bool virtualTime);
bool UsesVirtualTime();
// Lets device time pass: virtual time jumps ahead, real time sleeps.
void PassTime(std::uint64_t milliseconds);

// The key state behind GetAsyncKeyState, virtual keys 0 ... 255 (platform/core/key_state.h has
// the host's side). SetKeyDown sets it at once, dropping the key's queued changes.
void SetKeyDown(int virtualKey, bool down);
bool IsKeyDown(int virtualKey);

}  // namespace zubo::device
