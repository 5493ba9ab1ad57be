#include "platform/host/program_icon.h"

namespace zubo::host {

namespace {
IconPainter g_painter = nullptr;
}

void SetProgramIcon(IconPainter painter) { g_painter = painter; }

std::vector<std::uint8_t> DrawProgramIcon(int size) {
    return g_painter ? g_painter(size) : std::vector<std::uint8_t>{};
}

}  // namespace zubo::host
