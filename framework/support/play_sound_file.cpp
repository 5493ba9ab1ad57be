#include <cstdlib>

#include "framework/support/platform_helpers.h"
#include "framework/support/string_utils.h"
#include "platform/api/sound.h"

namespace zubo {

namespace {

constexpr std::size_t kSoundPathSize = 256;

}  // namespace

// A path that does not fit the buffer with its terminator is refused, never cut short into another.
bool PlaySoundFile(const char* path, bool interrupt) {
    const std::size_t length = mbstowcs(nullptr, path, 0);
    if (length == static_cast<std::size_t>(-1) || length >= kSoundPathSize) return false;
    wchar_t wide[kSoundPathSize];
    NarrowToWide(wide, path);
    const DWORD flags = interrupt ? SND_FILENAME | SND_ASYNC : SND_FILENAME | SND_ASYNC | SND_NOSTOP;
    return PlaySoundW(wide, nullptr, flags) != FALSE;
}

}  // namespace zubo
