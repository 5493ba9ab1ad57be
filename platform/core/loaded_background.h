#pragma once
// The skin background that the program loaded last, recorded once as it is read from its file, and
// which face the screen shows: that background or the built-in face. A host that shapes its window
// after the face (the widget) asks; the device itself never needs it.
#include <cstdint>
#include <string_view>
#include <vector>

namespace zubo::device {

struct LoadedBackground {
    std::vector<std::uint32_t> rgb;     // 240 x 320 pixels, 0xRRGGBB, top row first
    std::vector<std::uint16_t> pixels;  // the same as screen pixels of this run, each channel truncated
    std::uint64_t serial = 0;           // different for every background loaded
};

// The name of a skin's background file, matched without regard to case.
constexpr std::string_view kBackgroundFileName = "Main.bmp";

// Notes a file the program opened for reading (stream identifies it until it is closed); a
// background file's reads are followed from then on.
void NoteFileOpened(std::string_view devicePath, const void* stream);
void NoteFileClosed(const void* stream);
// Notes where a read from the stream put its bytes.
void NoteFileRead(const void* stream, const void* into);
// Whether the last read from a background file put its bytes inside [first, first + size); that
// memory is being let go of, so the read is forgotten when it did.
bool TakeBackgroundRead(const std::uint8_t* first, std::size_t size);
// Records the background loaded, with a serial of its own.
void NoteLoadedBackground(LoadedBackground background);
// The background loaded last; null before any.
const LoadedBackground* LastLoadedBackground();
// The serial of the background loaded last; 0 before any.
std::uint64_t LoadedBackgroundSerial();
// The background the screen shows: the one loaded last, while the screen agrees with it at no fewer
// pixels than with the built-in face's all-black ground; null when the built-in face shows.
const LoadedBackground* BackgroundOnScreen(const std::uint16_t* screen);
// Forgets the background and the reads followed (a new run of the device).
void ForgetLoadedBackground();

}  // namespace zubo::device
