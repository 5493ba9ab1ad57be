#pragma once
// Test helpers: the display's pixel layout as an open display would set it, restored afterwards.
#include "framework/graphics/pixel.h"

namespace zubo::testing {

constexpr DWORD kFormat565 = kfDirect | kfDirect565;  // 0xA0
constexpr DWORD kFormat555 = kfDirect | kfDirect555;  // 0x60

// Sets g_displayProps.ffFormat for the lifetime of the object.
class ScopedDisplayFormat {
public:
    explicit ScopedDisplayFormat(DWORD format) : saved_(g_displayProps.ffFormat) { g_displayProps.ffFormat = format; }
    ~ScopedDisplayFormat() { g_displayProps.ffFormat = saved_; }
    ScopedDisplayFormat(const ScopedDisplayFormat&) = delete;
    ScopedDisplayFormat& operator=(const ScopedDisplayFormat&) = delete;

private:
    DWORD saved_;
};

}  // namespace zubo::testing
