#include "framework/graphics/pixel.h"
#include "platform/runtime/runner.h"
#include "tools/icon/clock_icon.h"

namespace {

// The installed icons' picture; the drawing sets the display properties, which stay as they were.
std::vector<std::uint8_t> DrawIcon(int size) {
    const zubo::GXDisplayProperties properties = zubo::g_displayProps;
    std::vector<std::uint8_t> icon = zubo::icon::DrawClockIcon(size);
    zubo::g_displayProps = properties;
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    return zubo::runtime::RunDevice(argc, argv, DrawIcon);
}
