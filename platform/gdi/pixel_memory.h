#pragma once
// Pixel memory for DIB sections. The device keeps the blocks of a few deleted sections and hands
// them to the next sections of a similar size, so that loading one picture after another does not
// map and fault in fresh pages from the host every time.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace zubo::device {

// Gives a block back to the pool when its section is deleted.
struct PixelMemoryRelease {
    std::size_t bytes = 0;
    void operator()(std::uint8_t* block) const;
};

using PixelMemory = std::unique_ptr<std::uint8_t[], PixelMemoryRelease>;

// A zeroed block of the given size; null when it cannot be had.
PixelMemory AllocatePixelMemory(std::size_t bytes);

// Makes sure the pool outlives every block it may take back: called before any block exists.
void PreparePixelMemoryPool();

}  // namespace zubo::device
