#pragma once
// Device contexts: the drawing state that GDI calls act on, reached through DC handles.
#include <optional>

#include "platform/api/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/pixel_target.h"

namespace zubo::device {

enum class DcKind { Window, Memory };

struct DeviceContext {
    DcKind kind = DcKind::Memory;
    HWND window = nullptr;
    HGDIOBJ pen = nullptr;
    HGDIOBJ brush = nullptr;
    HGDIOBJ bitmap = nullptr;  // memory DCs only
    HGDIOBJ font = nullptr;
    std::optional<RECT> clip;  // none: the whole target
    int backgroundMode = OPAQUE;
    COLORREF backgroundColour = RGB(255, 255, 255);
    COLORREF textColour = RGB(0, 0, 0);
};

// The DC behind a live handle; null otherwise.
DeviceContext* FindDc(HDC dc);

// What a DC draws into, and the part of it that drawing may reach.
struct DrawTarget {
    PixelTarget pixels;
    RECT clip{};  // inside the target, right and bottom excluded
};

// The DC's current target, clipped; empty when the DC is not live.
std::optional<DrawTarget> ResolveTarget(HDC dc);
// The pen and brush the DC draws with; the stock ones when those selected were deleted.
Pen CurrentPen(const DeviceContext& context);
Brush CurrentBrush(const DeviceContext& context);

}  // namespace zubo::device
