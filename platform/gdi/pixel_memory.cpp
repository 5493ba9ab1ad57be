/*
 * Hands out zeroed pixel blocks and recycles released ones through a small pool.
 * AllocatePixelMemory tries the pool before the heap, and the deleter of the returned pointer
 * brings the block back to Keep, which either stores it or frees it.
 */
#include "platform/gdi/pixel_memory.h"

#include <cstring>
#include <new>
#include <vector>

#include "platform/core/device_object.h"

namespace zubo::device {
namespace {

constexpr std::size_t kPooledBlocks = 4;
constexpr std::size_t kLargestPooledBlock = std::size_t{4} << 20;

struct Block {
    std::uint8_t* memory;
    std::size_t bytes;
};

class Pool {
public:
    ~Pool() {
        for (const Block& block : blocks_) delete[] block.memory;
    }
    // A kept block at least as large as asked for and at most twice as large; null when none.
    std::uint8_t* Take(std::size_t bytes, std::size_t& capacity) {
        for (std::size_t k = 0; k < blocks_.size(); ++k) {
            // The halving rounds down, so a request for 100 bytes accepts blocks of 100 to 201
            // bytes.
            if (blocks_[k].bytes >= bytes && blocks_[k].bytes / 2 <= bytes) {
                const Block block = blocks_[k];
                blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(k));
                capacity = block.bytes;
                return block.memory;
            }
        }
        return nullptr;
    }
    void Keep(std::uint8_t* memory, std::size_t bytes) {
        if (bytes > kLargestPooledBlock) {
            delete[] memory;
            return;
        }
        // New blocks are appended at the back, so the front one has waited longest and makes room.
        if (blocks_.size() == kPooledBlocks) {
            delete[] blocks_.front().memory;
            blocks_.erase(blocks_.begin());
        }
        blocks_.push_back(Block{memory, bytes});
    }

private:
    std::vector<Block> blocks_;
};

Pool& ThePool() { return CurrentPart<Pool>(DevicePart::PixelMemory); }

}  // namespace

void PixelMemoryRelease::operator()(std::uint8_t* block) const {
    if (block) ThePool().Keep(block, bytes);
}

PixelMemory AllocatePixelMemory(std::size_t bytes) {
    std::size_t capacity = bytes;
    std::uint8_t* block = ThePool().Take(bytes, capacity);
    if (!block) block = new (std::nothrow) std::uint8_t[bytes];
    if (!block) return PixelMemory(nullptr, PixelMemoryRelease{0});
    // A recycled block still holds old pixels; clearing the requested bytes makes it look like a
    // fresh one.
    std::memset(block, 0, bytes);
    // The deleter carries the block's real capacity rather than the requested size, so the pool
    // later matches it by its true size.
    return PixelMemory(block, PixelMemoryRelease{capacity});
}

void PreparePixelMemoryPool() { ThePool(); }

}  // namespace zubo::device
