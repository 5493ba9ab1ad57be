/*
 * Makes two equally large pictures in one memory file, mapped here and shared with the compositor
 * through a wl_shm pool, and hands out one that is not busy. The compositor's release event clears
 * busy; nothing here sets it, so the code that submits a buffer must.
 */
#include "platform/host/wayland/wayland_buffers.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <limits>

#include "platform/files/unique_fd.h"

namespace zubo::host {

namespace {

void Released(void* data, wl_buffer*) { static_cast<WaylandBuffers::Buffer*>(data)->busy = false; }

const wl_buffer_listener kBufferListener = {Released};

}  // namespace

std::unique_ptr<WaylandBuffers> WaylandBuffers::Make(wl_shm* shm, int width, int height, bool alpha) {
    constexpr int kLargest = 16384;
    if (width <= 0 || height <= 0 || width > kLargest || height > kLargest) return nullptr;
    std::unique_ptr<WaylandBuffers> made(new WaylandBuffers(width, height));
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    const std::size_t one = stride * static_cast<std::size_t>(height);
    made->bytes_ = one * 2;
    // The protocol counts pool bytes in signed 32 bits. 16384 x 16384 passes the side limit, but
    // 16384 * 16384 * 4 * 2 = 2147483648 is one byte too many.
    if (made->bytes_ > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return nullptr;
    // Closed when Make returns; the mapping and the compositor's own descriptor keep the memory
    // alive.
    const device::UniqueFd memory(memfd_create("zuboclock-buffers", MFD_CLOEXEC | MFD_ALLOW_SEALING));
    if (memory.get() < 0 || ftruncate(memory.get(), static_cast<off_t>(made->bytes_)) != 0) return nullptr;
    // The compositor maps the memory too: it must never shrink under it.
    fcntl(memory.get(), F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_SEAL);
    void* const mapped = mmap(nullptr, made->bytes_, PROT_READ | PROT_WRITE, MAP_SHARED, memory.get(), 0);
    if (mapped == MAP_FAILED) return nullptr;
    made->memory_ = mapped;
    wl_shm_pool* const pool = wl_shm_create_pool(shm, memory.get(), static_cast<std::int32_t>(made->bytes_));
    if (!pool) return nullptr;
    const std::uint32_t format = alpha ? WL_SHM_FORMAT_ARGB8888 : WL_SHM_FORMAT_XRGB8888;
    for (int i = 0; i < 2; ++i) {
        Buffer& buffer = made->buffers_[i];
        // The second picture follows the first: 100 x 50 pixels give a stride of 400 and offsets 0
        // and 20000.
        buffer.buffer.reset(wl_shm_pool_create_buffer(pool, static_cast<std::int32_t>(one * static_cast<std::size_t>(i)),
                                                      width, height, static_cast<std::int32_t>(stride), format));
        buffer.pixels = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(mapped) + one * static_cast<std::size_t>(i));
        // The listener keeps this Buffer's address, which holds because the owner is on the heap
        // and cannot be copied.
        if (buffer.buffer) wl_buffer_add_listener(buffer.buffer.get(), &kBufferListener, &buffer);
    }
    // The buffers keep the memory; the pool is not needed once they are made.
    wl_shm_pool_destroy(pool);
    if (!made->buffers_[0].buffer || !made->buffers_[1].buffer) return nullptr;
    return made;
}

WaylandBuffers::~WaylandBuffers() {
    for (Buffer& buffer : buffers_) buffer.buffer.reset();
    // Null when Make gave up before mapping.
    if (memory_) munmap(memory_, bytes_);
}

WaylandBuffers::Buffer* WaylandBuffers::Free() {
    for (Buffer& buffer : buffers_) {
        if (!buffer.busy) return &buffer;
    }
    return nullptr;
}

}  // namespace zubo::host
