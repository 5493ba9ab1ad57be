/*
 * Maps SDL key codes to the device's virtual keys and picks out the keys that close the window,
 * from the arguments alone.
 */
#include "platform/host/sdl/sdl_keys.h"

#include "platform/api/keys.h"

namespace zubo::host {

int DeviceKeyFor(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT: return VK_LEFT;
        case SDLK_UP: return VK_UP;
        case SDLK_RIGHT: return VK_RIGHT;
        case SDLK_DOWN: return VK_DOWN;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE: return VK_RETURN;
        default: break;
    }
    // SDL numbers these keys consecutively, so the offset carries over: F3 and 3 both give VK_APP1
    // + 2.
    if (key >= SDLK_F1 && key <= SDLK_F6) return VK_APP1 + (key - SDLK_F1);
    if (key >= SDLK_1 && key <= SDLK_6) return VK_APP1 + (key - SDLK_1);
    return 0;
}

bool ClosesWindow(SDL_Keycode key, Uint16 modifiers) {
    return key == SDLK_ESCAPE || (key == SDLK_q && (modifiers & KMOD_CTRL) != 0);
}

}  // namespace zubo::host
