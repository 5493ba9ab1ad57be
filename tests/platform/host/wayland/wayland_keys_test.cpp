// The Wayland window's keys are the SDL window's: each host key, named as both libraries name it,
// becomes the same device key, and the same keys close the window.
#include "platform/host/wayland/wayland_keys.h"

#include <gtest/gtest.h>

#include "platform/host/sdl/sdl_keys.h"

namespace zubo::host {
namespace {

TEST(WaylandKeys, EveryKeyMeansWhatItMeansInTheSdlWindow) {
    struct Case {
        const char* xkbName;
        const char* sdlName;
    };
    const Case cases[] = {
        {"Left", "Left"},   {"Up", "Up"},     {"Right", "Right"}, {"Down", "Down"}, {"Return", "Return"},
        {"KP_Enter", "Keypad Enter"},         {"space", "Space"}, {"F1", "F1"},     {"F6", "F6"},
        {"F7", "F7"},       {"1", "1"},       {"6", "6"},         {"7", "7"},       {"0", "0"},
        {"a", "A"},         {"q", "Q"},       {"Escape", "Escape"}, {"Tab", "Tab"}, {"BackSpace", "Backspace"},
    };
    for (const Case& c : cases) {
        const xkb_keysym_t symbol = xkb_keysym_from_name(c.xkbName, XKB_KEYSYM_NO_FLAGS);
        const SDL_Keycode key = SDL_GetKeyFromName(c.sdlName);
        ASSERT_NE(symbol, static_cast<xkb_keysym_t>(XKB_KEY_NoSymbol)) << c.xkbName;
        ASSERT_NE(key, SDLK_UNKNOWN) << c.sdlName;
        EXPECT_EQ(DeviceKeyForSymbol(symbol), DeviceKeyFor(key)) << c.xkbName;
        for (const bool control : {false, true}) {
            EXPECT_EQ(SymbolClosesWindow(symbol, control), ClosesWindow(key, control ? KMOD_LCTRL : KMOD_NONE))
                << c.xkbName << (control ? " with Ctrl" : "");
        }
    }
}

}  // namespace
}  // namespace zubo::host
