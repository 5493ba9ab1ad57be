/*
 * Keeps the registered window classes in a list searched by name without regard to case.
 * RegisterClassW checks and copies the caller's description, window creation looks it up through
 * FindWindowClass, and UnregisterClassW drops it once no listed window uses it.
 */
#include "platform/core/window_class_registry.h"

#include <algorithm>
#include <cwctype>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/device_object.h"
#include "platform/core/window_manager.h"

namespace zubo::device {

namespace {

// A registered class keeps its own copy of the name; the caller's may go away.
struct RegisteredClass {
    std::wstring name;
    WNDCLASSW fields;
};

struct ClassRegistry {
    // Held by pointer so that an entry stays put when the vector grows: fields.lpszClassName
    // points into name, and FindWindowClass hands out pointers to fields.
    std::vector<std::unique_ptr<RegisteredClass>> classes;
    ATOM next = 0xC000;
};

ClassRegistry& State() { return CurrentPart<ClassRegistry>(DevicePart::WindowClasses); }

std::vector<std::unique_ptr<RegisteredClass>>& Classes() { return State().classes; }

ATOM NextAtom() {
    ATOM& next = State().next;
    // The counter stops at 0xFFFF instead of wrapping to 0, which RegisterClassW returns for
    // failure.
    return next == 0xFFFF ? next : next++;
}

}  // namespace

bool SameClassName(LPCWSTR a, LPCWSTR b) {
    if (!a || !b) return false;
    for (; *a && *b; ++a, ++b) {
        if (std::towlower(static_cast<wint_t>(*a)) != std::towlower(static_cast<wint_t>(*b))) return false;
    }
    // Equal only if both strings ended together: "Edit" against "EditBox" compares the terminator
    // with 'B' and fails.
    return *a == *b;
}

const WNDCLASSW* FindWindowClass(LPCWSTR name) {
    for (const auto& registered : Classes()) {
        if (SameClassName(registered->name.c_str(), name)) return &registered->fields;
    }
    return nullptr;
}

}  // namespace zubo::device

namespace zubo {

ATOM RegisterClassW(const WNDCLASSW* windowClass) {
    if (!windowClass || !windowClass->lpszClassName || !*windowClass->lpszClassName || !windowClass->lpfnWndProc) {
        return 0;
    }
    if (device::FindWindowClass(windowClass->lpszClassName)) return 0;
    auto registered = std::make_unique<device::RegisteredClass>();
    registered->name = windowClass->lpszClassName;
    registered->fields = *windowClass;
    // The copied field still points at the caller's string, so it is turned to the entry's own
    // copy.
    registered->fields.lpszClassName = registered->name.c_str();
    registered->fields.lpszMenuName = nullptr;
    device::Classes().push_back(std::move(registered));
    return device::NextAtom();
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE) {
    auto& classes = device::Classes();
    const auto found = std::find_if(classes.begin(), classes.end(), [&](const auto& registered) {
        return device::SameClassName(registered->name.c_str(), className);
    });
    if (found == classes.end()) return FALSE;
    // Windows keep a copy of their class name, not a link to the entry, so use is found by
    // comparing names.
    for (HWND window : device::WindowsFrontToBack()) {
        if (device::SameClassName(device::FindLiveWindow(window)->className.c_str(), className)) return FALSE;
    }
    classes.erase(found);
    return TRUE;
}

}  // namespace zubo
