#pragma once
// Shows the screen memory through the active backend when it changed, at most once every 16 ms.

namespace zubo::device {

// Presents the screen when it differs from what was last presented and at least 16 ms of device
// time passed since then; a change that comes sooner is presented at the first call after that.
void PresentIfChanged();

}  // namespace zubo::device
