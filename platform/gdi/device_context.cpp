/*
 * Keeps the drawing state behind each DC handle in one table and turns a handle into the pixels
 * and clip that drawing may touch. GetDC and CreateCompatibleDC add a context with stock objects
 * selected; ReleaseDC and DeleteDC take out only the kind that their counterpart made. A context
 * holds handles and does not own the objects, so pen, brush and bitmap are looked up again at each
 * use, with the stock object standing in for one that was deleted. Window DCs draw to the screen
 * target, memory DCs to their selected bitmap.
 */
#include "platform/gdi/device_context.h"

#include <algorithm>
#include <utility>

#include "platform/api/window.h"
#include "platform/core/handle_table.h"
#include "platform/gdi/gdi_statistics.h"

namespace zubo::device {
namespace {

HandleTable<DeviceContext>& Contexts() {
    static HandleTable<DeviceContext> contexts(0x4443);
    return contexts;
}

HDC AddContext(DcKind kind, HWND window) {
    auto context = std::make_unique<DeviceContext>();
    context->kind = kind;
    context->window = window;
    context->pen = StockPen();
    context->brush = StockBrush();
    context->font = StockFont();
    // A window DC keeps a null bitmap, as TargetPixels sends it to the screen without looking at
    // this field.
    if (kind == DcKind::Memory) context->bitmap = StockBitmap();
    return reinterpret_cast<HDC>(Contexts().Add(std::move(context)));
}

// The target of a DC before clipping; empty for a window DC whose window is gone.
std::optional<PixelTarget> TargetPixels(const DeviceContext& context) {
    if (context.kind == DcKind::Window) {
        // A DC made for a null window has no window that could go away, so only a given window is
        // checked.
        if (context.window && !IsWindow(context.window)) return std::nullopt;
        return ScreenTarget();
    }
    const Bitmap* bitmap = FindObject<Bitmap>(context.bitmap);
    // DeleteObject refuses stock objects, so this second lookup still has a bitmap to find after
    // the selected one was deleted.
    if (!bitmap) bitmap = FindObject<Bitmap>(StockBitmap());
    return bitmap->view;
}

}  // namespace

DeviceContext* FindDc(HDC dc) { return Contexts().Find(dc); }

std::size_t LiveDeviceContexts() { return Contexts().Count(); }

std::optional<DrawTarget> ResolveTarget(HDC dc) {
    const DeviceContext* context = FindDc(dc);
    if (!context) return std::nullopt;
    const std::optional<PixelTarget> pixels = TargetPixels(*context);
    if (!pixels) return std::nullopt;
    RECT clip{0, 0, pixels->width, pixels->height};
    // The clip can only shrink the target: on 100 x 80 pixels, a clip of left -5, top 10, right
    // 150, bottom 40 becomes 0, 10, 100, 40. When the two do not overlap, left is not below right
    // or top is not below bottom, and the result is an empty clip rather than a failure.
    if (context->clip) {
        clip.left = std::max(clip.left, context->clip->left);
        clip.top = std::max(clip.top, context->clip->top);
        clip.right = std::min(clip.right, context->clip->right);
        clip.bottom = std::min(clip.bottom, context->clip->bottom);
    }
    return DrawTarget{*pixels, clip};
}

Pen CurrentPen(const DeviceContext& context) {
    const Pen* pen = FindObject<Pen>(context.pen);
    return pen ? *pen : *FindObject<Pen>(StockPen());
}

Brush CurrentBrush(const DeviceContext& context) {
    const Brush* brush = FindObject<Brush>(context.brush);
    return brush ? *brush : *FindObject<Brush>(StockBrush());
}

}  // namespace zubo::device

namespace zubo {

HDC GetDC(HWND window) {
    if (window && !IsWindow(window)) return nullptr;
    return device::AddContext(device::DcKind::Window, window);
}

// The window argument plays no part; the DC alone decides, and a memory DC is refused with 0.
int ReleaseDC(HWND, HDC dc) {
    const device::DeviceContext* context = device::FindDc(dc);
    if (!context || context->kind != device::DcKind::Window) return 0;
    device::Contexts().Remove(dc);
    return 1;
}

HDC CreateCompatibleDC(HDC reference) {
    if (reference && !device::FindDc(reference)) return nullptr;
    return device::AddContext(device::DcKind::Memory, nullptr);
}

BOOL DeleteDC(HDC dc) {
    const device::DeviceContext* context = device::FindDc(dc);
    if (!context || context->kind != device::DcKind::Memory) return FALSE;
    device::Contexts().Remove(dc);
    return TRUE;
}

// The kind of the object picks the slot it goes into. The handle that was there comes back, so
// that the caller can select it again later; null means that nothing changed.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    device::DeviceContext* context = device::FindDc(dc);
    const device::GdiObject* found = device::GdiObjects().Find(object);
    if (!context || !found) return nullptr;
    HGDIOBJ* slot = nullptr;
    if (std::holds_alternative<device::Pen>(found->value)) slot = &context->pen;
    if (std::holds_alternative<device::Brush>(found->value)) slot = &context->brush;
    if (std::holds_alternative<device::Font>(found->value)) slot = &context->font;
    // A bitmap offered to a window DC, like a region offered to either kind, finds no slot and is
    // refused.
    if (std::holds_alternative<device::Bitmap>(found->value) && context->kind == device::DcKind::Memory) {
        slot = &context->bitmap;
    }
    if (!slot) return nullptr;
    return std::exchange(*slot, object);
}

int SelectClipRgn(HDC dc, HRGN region) {
    device::DeviceContext* context = device::FindDc(dc);
    if (!context) return ERROR;
    // A null region lifts the clip, so drawing reaches the whole target again.
    if (!region) {
        context->clip.reset();
        return SIMPLEREGION;
    }
    const device::Region* found = device::FindObject<device::Region>(ToObject(region));
    if (!found) return ERROR;
    // The rectangle is copied, so the region can be deleted or reused without changing this DC. An
    // empty one is stored as well and leaves nothing to draw in.
    context->clip = found->rect;
    const bool empty = found->rect.left >= found->rect.right || found->rect.top >= found->rect.bottom;
    return empty ? NULLREGION : SIMPLEREGION;
}

int SetBkMode(HDC dc, int mode) {
    device::DeviceContext* context = device::FindDc(dc);
    // An unknown mode leaves the old one in place, so backgroundMode is TRANSPARENT or OPAQUE
    // after each call here.
    if (!context || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    return std::exchange(context->backgroundMode, mode);
}

int GetBkMode(HDC dc) {
    const device::DeviceContext* context = device::FindDc(dc);
    return context ? context->backgroundMode : 0;
}

COLORREF SetBkColor(HDC dc, COLORREF colour) {
    device::DeviceContext* context = device::FindDc(dc);
    // The former colour is handed back for a later restore; for a dead handle CLR_INVALID says
    // that nothing was stored.
    return context ? std::exchange(context->backgroundColour, colour) : CLR_INVALID;
}

COLORREF GetBkColor(HDC dc) {
    const device::DeviceContext* context = device::FindDc(dc);
    return context ? context->backgroundColour : CLR_INVALID;
}

COLORREF SetTextColor(HDC dc, COLORREF colour) {
    device::DeviceContext* context = device::FindDc(dc);
    return context ? std::exchange(context->textColour, colour) : CLR_INVALID;
}

COLORREF GetTextColor(HDC dc) {
    const device::DeviceContext* context = device::FindDc(dc);
    return context ? context->textColour : CLR_INVALID;
}

}  // namespace zubo
