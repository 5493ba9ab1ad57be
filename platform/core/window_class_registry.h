#pragma once
// The registered window classes of this process.
#include "platform/api/window.h"

namespace zubo::device {

// The class registered under name (compared case-insensitively); null when there is none.
const WNDCLASSW* FindWindowClass(LPCWSTR name);
// True when the two class names are the same, ignoring case; a null name matches nothing.
bool SameClassName(LPCWSTR a, LPCWSTR b);

}  // namespace zubo::device
