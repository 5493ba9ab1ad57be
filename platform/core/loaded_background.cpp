/*
 * Follows the program's reads of a skin's background file and keeps the picture loaded last. The
 * file calls match on the stream and share one Loaded state. TakeBackgroundRead then links a block
 * of memory to the last read, and BackgroundOnScreen weighs the recorded picture against the
 * screen.
 */
#include "platform/core/loaded_background.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>

#include "platform/core/device.h"
#include "platform/core/device_object.h"

namespace zubo::device {

namespace {

struct Loaded {
    const void* backgroundStream = nullptr;  // the open background file, if any
    const void* lastBackgroundRead = nullptr;
    std::uint64_t lastSerial = 0;
    std::optional<LoadedBackground> background;
};

Loaded& State() { return CurrentPart<Loaded>(DevicePart::LoadedBackground); }

bool IsBackgroundFile(std::string_view devicePath) {
    const std::size_t slash = devicePath.find_last_of("\\/");
    const std::string_view name = slash == std::string_view::npos ? devicePath : devicePath.substr(slash + 1);
    // The whole name must match: "Skins\MAIN.BMP" passes, "Main.bmp.bak" does not. The casts keep
    // negative chars out of tolower, where they are undefined.
    return std::equal(name.begin(), name.end(), kBackgroundFileName.begin(), kBackgroundFileName.end(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
}

}  // namespace

void NoteFileOpened(std::string_view devicePath, const void* stream) {
    if (!IsBackgroundFile(devicePath)) return;
    State().backgroundStream = stream;
    // A read from an earlier background file must not be taken for one from this file.
    State().lastBackgroundRead = nullptr;
}

void NoteFileClosed(const void* stream) {
    // lastBackgroundRead stays, so the read can still be taken after the file is closed.
    if (stream == State().backgroundStream) State().backgroundStream = nullptr;
}

void NoteFileRead(const void* stream, const void* into) {
    // Without the null test, a null stream would match while no background file is open.
    if (stream != nullptr && stream == State().backgroundStream) State().lastBackgroundRead = into;
}

bool TakeBackgroundRead(const std::uint8_t* first, std::size_t size) {
    const auto* read = static_cast<const std::uint8_t*>(State().lastBackgroundRead);
    // The range is half open: with first at 1000 and size 100, a read at 1099 matches and one at
    // 1100 does not. std::less orders even pointers into unrelated blocks.
    if (read == nullptr || first == nullptr || std::less<>()(read, first) || !std::less<>()(read, first + size)) return false;
    State().lastBackgroundRead = nullptr;
    return true;
}

void NoteLoadedBackground(LoadedBackground background) {
    Loaded& loaded = State();
    // Counting up first makes the first serial 1, which leaves 0 to mean no background.
    background.serial = ++loaded.lastSerial;
    loaded.background = std::move(background);
}

const LoadedBackground* LastLoadedBackground() { return State().background ? &*State().background : nullptr; }

std::uint64_t LoadedBackgroundSerial() { return State().background ? State().background->serial : 0; }

const LoadedBackground* BackgroundOnScreen(const std::uint16_t* screen) {
    const LoadedBackground* const background = LastLoadedBackground();
    if (!background || background->pixels.size() != static_cast<std::size_t>(kScreenPixels)) return nullptr;
    std::ptrdiff_t lead = 0;  // pixels agreeing with the background less those agreeing with black
    for (int i = 0; i < kScreenPixels; ++i) {
        // A pixel black in both adds 1 - 1 = 0, so only pixels where the two faces differ decide;
        // a tie goes to the background.
        lead += (screen[i] == background->pixels[static_cast<std::size_t>(i)]) - (screen[i] == 0);
    }
    return lead >= 0 ? background : nullptr;
}

void ForgetLoadedBackground() { State() = Loaded{}; }

}  // namespace zubo::device
