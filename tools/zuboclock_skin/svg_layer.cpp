#include "tools/zuboclock_skin/svg_layer.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cstdio>

#include "tools/zuboclock_skin/regular_file.h"
#include "tools/zuboclock_skin/svg_contents.h"
#include "tools/zuboclock_skin/svg_frame.h"

namespace zubo::skins {

namespace {

// A layer's own bytes are read whole: real layers hold some kilobytes of shapes.
constexpr off_t kMostLayerBytes = 4 << 20;
// A layer's own size: the face's becomes the scale of every layer, so a size of no pixels or of a
// great many would scale the whole theme to nothing or beyond what cairo's coordinates hold.
constexpr double kLeastSide = 1;
constexpr double kMostSide = 16384;

std::string Decimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// librsvg's message on one line, and the error freed.
std::string TakeMessage(GError* error) {
    std::string message = error != nullptr ? error->message : "unknown error";
    if (error != nullptr) g_error_free(error);
    std::replace(message.begin(), message.end(), '\n', ' ');
    return message;
}

}  // namespace

std::unique_ptr<SvgLayer> SvgLayer::Read(const std::string& path, std::string* problem) {
    std::string bytes;
    if (!ReadRegularFile(path, kMostLayerBytes, bytes, problem)) return nullptr;
    const SvgScan scan = ScanSvgContents(bytes);
    if (scan.contents == SvgContents::Embedded) {
        *problem = "the SVG holds " + scan.what + "; the import draws only shapes, never embedded pictures or documents";
        return nullptr;
    }
    GError* error = nullptr;
    std::unique_ptr<SvgLayer> layer(new SvgLayer());
    layer->path_ = path;
    layer->bytes_ = bytes;
    // Made from the bytes with no base file, librsvg can load nothing beside them: no file the
    // layer names is opened, so none can be a FIFO or a huge picture.
    layer->handle_.reset(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes.data()), bytes.size(), &error));
    if (!layer->handle_) {
        *problem = "librsvg cannot read it: " + TakeMessage(error);
        return nullptr;
    }
    if (scan.contents == SvgContents::Unreadable) {
        *problem = "the SVG is not plain XML text (a compressed SVG?), so the import cannot look into it";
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
    if (!(layer->width_ >= kLeastSide && layer->height_ >= kLeastSide && layer->width_ <= kMostSide &&
          layer->height_ <= kMostSide)) {
        *problem = "the SVG is " + Decimal(layer->width_) + " x " + Decimal(layer->height_) +
                   " pixels; a layer's width and height must each lie between 1 and " + Decimal(kMostSide);
        return nullptr;
    }
    return layer;
}

bool SvgLayer::Render(cairo_t* cairo, const LayerFrame& frame, std::string* problem) const {
    const std::optional<std::string> framed = InFrame(bytes_, width_, height_, frame);
    GError* error = nullptr;
    const std::unique_ptr<RsvgHandle, HandleDeleter> handle(
        framed ? rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(framed->data()), framed->size(), &error) : nullptr);
    if (!handle) {
        *problem = "librsvg cannot read it: " + TakeMessage(error);
        return false;
    }
    const RsvgRectangle viewport{frame.x, frame.y, frame.width, frame.height};
    if (!rsvg_handle_render_document(handle.get(), cairo, &viewport, &error)) {
        *problem = "librsvg cannot draw it: " + TakeMessage(error);
        return false;
    }
    return true;
}

void SvgLayer::HandleDeleter::operator()(RsvgHandle* handle) const { g_object_unref(handle); }

}  // namespace zubo::skins
