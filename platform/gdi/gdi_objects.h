#pragma once
// The device's GDI objects (pens, brushes, bitmaps, regions, the font) and the one table that
// hands out their handles.
#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "platform/api/gdi.h"
#include "platform/core/handle_table.h"
#include "platform/gdi/pixel_memory.h"
#include "platform/gdi/pixel_target.h"

namespace zubo::device {

struct Pen {
    int width = 0;
    COLORREF colour = 0;
};

struct Brush {
    COLORREF colour = 0;
};

// A bitmap owns its pixel memory; the view shows it top row first (a bottom-up bitmap's view starts
// at its last row in memory and has a negative stride).
struct Bitmap {
    PixelMemory memory;
    PixelTarget view;
};

struct Region {
    RECT rect{};
};

struct Font {};

struct GdiObject {
    std::variant<Pen, Brush, Bitmap, Region, Font> value;
    bool stock = false;  // a default object that every new DC starts with; never deleted
};

HandleTable<GdiObject>& GdiObjects();

// The object behind a live handle when it is of the given kind; null otherwise.
template <typename Kind>
Kind* FindObject(HGDIOBJ handle) {
    GdiObject* object = GdiObjects().Find(handle);
    return object ? std::get_if<Kind>(&object->value) : nullptr;
}

template <typename Kind>
HGDIOBJ AddObject(Kind value, bool stock = false) {
    auto object = std::make_unique<GdiObject>(GdiObject{std::move(value), stock});
    return reinterpret_cast<HGDIOBJ>(GdiObjects().Add(std::move(object)));
}

// The stock objects a new DC holds: a black pen of width 0, a white brush, a 1 x 1 bitmap and
// the system font.
HGDIOBJ StockPen();
HGDIOBJ StockBrush();
HGDIOBJ StockBitmap();
HGDIOBJ StockFont();

}  // namespace zubo::device
