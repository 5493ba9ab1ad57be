#include "platform/host/sdl/sdl_pixels.h"

namespace zubo::host {

namespace {

constexpr std::uint32_t Widen5(std::uint32_t field) { return field << 3 | field >> 2; }
constexpr std::uint32_t Widen6(std::uint32_t field) { return field << 2 | field >> 4; }

constexpr std::uint32_t Widen565(std::uint16_t pixel) {
    return Widen5(pixel >> 11 & 0x1F) << 16 | Widen6(pixel >> 5 & 0x3F) << 8 | Widen5(pixel & 0x1F);
}

constexpr std::uint32_t Widen555(std::uint16_t pixel) {
    return Widen5(pixel >> 10 & 0x1F) << 16 | Widen5(pixel >> 5 & 0x1F) << 8 | Widen5(pixel & 0x1F);
}

}  // namespace

void WidenScreen(const std::uint16_t* screen, device::PixelFormat format, std::uint32_t* widened) {
    const auto widen = format == device::PixelFormat::Rgb555 ? Widen555 : Widen565;
    for (int i = 0; i < device::kScreenPixels; ++i) widened[i] = widen(screen[i]);
}

}  // namespace zubo::host
