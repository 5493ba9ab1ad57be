#include "tools/zuboclock_skin/svg_layer.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cstdio>
#include <utility>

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

// The document's width and height in pixels: its own, or, for a size in percentages, which has no
// pixels of its own, the view box's; 0 x 0 when it has neither.
void OwnSize(RsvgHandle* handle, double* width, double* height) {
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, width, height)) return;
    gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
    RsvgLength givenWidth, givenHeight;
    RsvgRectangle viewBox;
    rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &givenWidth, &hasHeight, &givenHeight, &hasViewBox, &viewBox);
    *width = hasViewBox ? viewBox.width : 0;
    *height = hasViewBox ? viewBox.height : 0;
}

bool IsSoundSize(double width, double height, std::string* problem) {
    if (!(width > 0 && height > 0)) {
        *problem = "the SVG has no width and height of its own";
        return false;
    }
    if (!(width >= kLeastSide && height >= kLeastSide && width <= kMostSide && height <= kMostSide)) {
        *problem = "the SVG is " + Decimal(width) + " x " + Decimal(height) +
                   " pixels; a layer's width and height must each lie between 1 and " + Decimal(kMostSide);
        return false;
    }
    return true;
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
    layer->bytes_ = std::move(bytes);
    // Made from the bytes with no base file, librsvg can load nothing beside them: no file the
    // layer names is opened, so none can be a FIFO or a huge picture.
    layer->handle_.reset(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(layer->bytes_.data()),
                                                   layer->bytes_.size(), &error));
    if (!layer->handle_) {
        *problem = "librsvg cannot read it: " + TakeMessage(error);
        return nullptr;
    }
    if (scan.contents == SvgContents::Unreadable) {
        *problem = "the SVG is not plain XML text (a compressed SVG?), so the import cannot look into it";
        return nullptr;
    }
    OwnSize(layer->handle_.get(), &layer->width_, &layer->height_);
    if (!IsSoundSize(layer->width_, layer->height_, problem)) return nullptr;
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
