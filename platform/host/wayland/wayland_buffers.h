#pragma once
// Two shared-memory buffers of one size, drawn in turn and reused: while the compositor reads one,
// the next picture goes into the other.
#include <wayland-client.h>

#include <cstdint>
#include <memory>

#include "platform/host/wayland/wayland_owned.h"
#include "platform/host/window/screen_scaling.h"

namespace zubo::host {

class WaylandBuffers {
public:
    // Two width x height buffers of 32-bit pixels, with alpha (ARGB8888, premultiplied) or without
    // (XRGB8888); null when the memory cannot be had.
    [[nodiscard]] static std::unique_ptr<WaylandBuffers> Make(wl_shm* shm, int width, int height, bool alpha);
    WaylandBuffers(const WaylandBuffers&) = delete;
    WaylandBuffers& operator=(const WaylandBuffers&) = delete;
    ~WaylandBuffers();

    struct Buffer {
        WaylandOwned<wl_buffer> buffer;
        std::uint32_t* pixels = nullptr;
        bool busy = false;  // the compositor holds it until it releases it
    };

    // A buffer the compositor does not hold, or null while it holds both.
    Buffer* Free();
    // Which of the two a buffer is, 0 or 1.
    int IndexOf(const Buffer& buffer) const { return &buffer == &buffers_[0] ? 0 : 1; }
    // The buffer's pixels as a picture to draw into.
    HostPicture Picture(Buffer& buffer) const { return {buffer.pixels, width_, height_, width_}; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    WaylandBuffers(int width, int height) : width_(width), height_(height) {}

    int width_;
    int height_;
    void* memory_ = nullptr;
    std::size_t bytes_ = 0;
    Buffer buffers_[2];
};

}  // namespace zubo::host
