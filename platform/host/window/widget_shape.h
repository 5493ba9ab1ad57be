#pragma once
// The shape of a widget window: which device pixels it shows. The built-in face shows its dial; a
// skin shows all of its background but the outside.
#include <cstdint>
#include <vector>

#include "platform/host/window/screen_layout.h"

namespace zubo::host {

// One flag per device pixel, row after row: true where the window shows the screen.
using WidgetShape = std::vector<bool>;

// The built-in face's dial: the device pixels whose centres lie within 120 pixels of (120, 160),
// the middle of the screen: (2x + 1 - 240)^2 + (2y + 1 - 320)^2 <= 240^2. Rows 40 to 279 hold it;
// rows 159 and 160 are full, rows 40 and 279 hold columns 109 to 130.
WidgetShape DialShape();

// All of a background but its outside: the pixels of the top-left pixel's colour that reach an
// edge of the picture through pixels of that colour, side by side (not across corners). A
// background all of that one colour would leave nothing, and shows in full.
WidgetShape BackgroundShape(const std::vector<std::uint32_t>& rgb);

// Whether every pixel is shown (the window needs no shape).
bool IsWholeScreen(const WidgetShape& shape);

// The shape as rectangles of window pixels where the placement puts the screen: one per run of
// shown pixels, a run repeated on the rows below it growing taller instead.
std::vector<WindowRect> ShapeRectangles(const WidgetShape& shape, const ScreenPlacement& placement);

}  // namespace zubo::host
