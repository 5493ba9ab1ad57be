#pragma once
// Counts of the GDI objects the device has made, so tests can see what a drawing call created.
#include <cstddef>

namespace zubo::device {

struct GdiCounts {
    std::size_t pensCreated = 0;     // by CreatePen since the device started
    std::size_t brushesCreated = 0;  // by CreateSolidBrush since the device started
};

// The running counts; callers compare two readings.
GdiCounts& GdiStatistics();
// Pens, brushes, bitmaps and regions the program made that are alive now (stock objects not counted).
std::size_t LiveGdiObjects();
// Device contexts alive now.
std::size_t LiveDeviceContexts();

}  // namespace zubo::device
