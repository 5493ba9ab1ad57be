/*
 * Translates layout-dependent key symbols, not physical key positions, into device key codes and
 * the window's close command.
 */
#include "platform/host/wayland/wayland_keys.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include "platform/api/keys.h"

namespace zubo::host {

int DeviceKeyForSymbol(xkb_keysym_t symbol) {
    switch (symbol) {
        case XKB_KEY_Left: return VK_LEFT;
        case XKB_KEY_Up: return VK_UP;
        case XKB_KEY_Right: return VK_RIGHT;
        case XKB_KEY_Down: return VK_DOWN;
        case XKB_KEY_Return:
        case XKB_KEY_KP_Enter:
        case XKB_KEY_space: return VK_RETURN;
        default: break;
    }
    // Both ranges rely on consecutive numbering on each side: F3 is 2 above F1, so it gives
    // VK_APP1 + 2, and so does the digit 3.
    if (symbol >= XKB_KEY_F1 && symbol <= XKB_KEY_F6) return VK_APP1 + static_cast<int>(symbol - XKB_KEY_F1);
    if (symbol >= XKB_KEY_1 && symbol <= XKB_KEY_6) return VK_APP1 + static_cast<int>(symbol - XKB_KEY_1);
    return 0;
}

bool SymbolClosesWindow(xkb_keysym_t symbol, bool control) {
    return symbol == XKB_KEY_Escape || (control && (symbol == XKB_KEY_q || symbol == XKB_KEY_Q));
}

}  // namespace zubo::host
