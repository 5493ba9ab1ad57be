#include "platform/gdi/gdi_objects.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/core/device_object.h"
#include "platform/gdi/gdi_statistics.h"
#include "platform/gdi/background_bitmap.h"

namespace zubo {

HPEN CreatePen(int style, int width, COLORREF colour) {
    if (style != PS_SOLID) return nullptr;
    ++device::GdiStatistics().pensCreated;
    return reinterpret_cast<HPEN>(device::AddObject(device::Pen{width < 0 ? 0 : width, colour}));
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    ++device::GdiStatistics().brushesCreated;
    return reinterpret_cast<HBRUSH>(device::AddObject(device::Brush{colour}));
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    // Corners given in any order still name the same rectangle.
    const RECT rect{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    return reinterpret_cast<HRGN>(device::AddObject(device::Region{rect}));
}

BOOL DeleteObject(HGDIOBJ object) {
    const device::GdiObject* found = device::GdiObjects().Find(object);
    if (!found || found->stock) return FALSE;
    if (const auto* bitmap = std::get_if<device::Bitmap>(&found->value)) device::NoteLetGoBitmap(*bitmap);
    device::GdiObjects().Remove(object);
    return TRUE;
}

int GetObjectW(HGDIOBJ object, int size, void* out) {
    const device::Bitmap* bitmap = device::FindObject<device::Bitmap>(object);
    if (!bitmap || size <= 0 || !out) return 0;
    const device::PixelTarget& view = bitmap->view;
    const BITMAP record{0, view.width, view.height, std::abs(view.stride), 1,
                        static_cast<WORD>(view.bitsPerPixel), bitmap->memory.get()};
    const int copied = std::min(size, static_cast<int>(sizeof record));
    std::memcpy(out, &record, static_cast<std::size_t>(copied));
    return copied;
}

}  // namespace zubo

namespace zubo::device {

namespace {

// The device's GDI objects, and its stock objects among them once they are first asked for.
struct GdiTable {
    // The pool is made first so that it is destroyed last, after the sections still in the table.
    GdiTable() { PreparePixelMemoryPool(); }

    HandleTable<GdiObject> objects{0x4744};
    HGDIOBJ pen = nullptr;
    HGDIOBJ brush = nullptr;
    HGDIOBJ bitmap = nullptr;
    HGDIOBJ font = nullptr;
};

GdiTable& Table() { return CurrentPart<GdiTable>(DevicePart::GdiObjects); }

// The stock object in slot, made by make on the first call.
template <class Make>
HGDIOBJ Stock(HGDIOBJ& slot, Make make) {
    if (!slot) slot = make();
    return slot;
}

}  // namespace

HandleTable<GdiObject>& GdiObjects() { return Table().objects; }

HGDIOBJ StockPen() {
    return Stock(Table().pen, [] { return AddObject(Pen{0, RGB(0, 0, 0)}, true); });
}

HGDIOBJ StockBrush() {
    return Stock(Table().brush, [] { return AddObject(Brush{RGB(255, 255, 255)}, true); });
}

HGDIOBJ StockBitmap() {
    return Stock(Table().bitmap, [] {
        Bitmap single;
        single.memory = AllocatePixelMemory(4);
        single.view = PixelTarget{single.memory.get(), 1, 1, 4, 24, PixelFormat::Rgb565};
        return AddObject(std::move(single), true);
    });
}

HGDIOBJ StockFont() {
    return Stock(Table().font, [] { return AddObject(Font{}, true); });
}

GdiCounts& GdiStatistics() { return CurrentPart<GdiCounts>(DevicePart::GdiCounts); }

std::size_t LiveGdiObjects() {
    // Stock objects are made on first use and live for the whole run, so they are not counted.
    std::size_t live = 0;
    GdiObjects().ForEach([&live](std::uintptr_t, const GdiObject& object) { live += object.stock ? 0 : 1; });
    return live;
}

}  // namespace zubo::device
