#include "tools/zuboclock_skin/svg_layer.h"

#include <librsvg/rsvg.h>

#include <algorithm>

namespace zubo::skins {

namespace {

// librsvg's message on one line, and the error freed.
std::string TakeMessage(GError* error) {
    std::string message = error != nullptr ? error->message : "unknown error";
    if (error != nullptr) g_error_free(error);
    std::replace(message.begin(), message.end(), '\n', ' ');
    return message;
}

}  // namespace

std::unique_ptr<SvgLayer> SvgLayer::Read(const std::string& path, std::string* problem) {
    GError* error = nullptr;
    std::unique_ptr<SvgLayer> layer(new SvgLayer());
    layer->path_ = path;
    layer->handle_.reset(rsvg_handle_new_from_file(path.c_str(), &error));
    if (!layer->handle_) {
        *problem = "librsvg cannot read it: " + TakeMessage(error);
        return nullptr;
    }
    if (!rsvg_handle_get_intrinsic_size_in_pixels(layer->handle_.get(), &layer->width_, &layer->height_)) {
        // A size in percentages has no pixels of its own; the view box gives the size then.
        gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
        RsvgLength width, height;
        RsvgRectangle viewBox;
        rsvg_handle_get_intrinsic_dimensions(layer->handle_.get(), &hasWidth, &width, &hasHeight, &height,
                                             &hasViewBox, &viewBox);
        layer->width_ = hasViewBox ? viewBox.width : 0;
        layer->height_ = hasViewBox ? viewBox.height : 0;
    }
    if (!(layer->width_ > 0 && layer->height_ > 0)) {
        *problem = "the SVG has no width and height of its own";
        return nullptr;
    }
    return layer;
}

bool SvgLayer::Render(cairo_t* cairo, std::string* problem) const {
    const RsvgRectangle viewport{0, 0, width_, height_};
    GError* error = nullptr;
    if (!rsvg_handle_render_document(handle_.get(), cairo, &viewport, &error)) {
        *problem = "librsvg cannot draw it: " + TakeMessage(error);
        return false;
    }
    return true;
}

void SvgLayer::HandleDeleter::operator()(RsvgHandle* handle) const { g_object_unref(handle); }

}  // namespace zubo::skins
