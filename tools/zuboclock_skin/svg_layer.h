#pragma once
// One SVG file of a clock theme, read by librsvg and drawn through cairo.
#include <cairo.h>

#include <memory>
#include <string>

#include "tools/zuboclock_skin/svg_frame.h"

typedef struct _RsvgHandle RsvgHandle;


namespace zubo::skins {

class SvgLayer {
public:
    // Reads the SVG file at path; null, with a one-line reason in problem, when librsvg cannot read
    // it or it has no size of its own.
    static std::unique_ptr<SvgLayer> Read(const std::string& path, std::string* problem);

    // The file the layer was read from.
    const std::string& Path() const { return path_; }
    // The document's own width and height in pixels.
    double Width() const { return width_; }
    double Height() const { return height_; }

    // Draws the document at its own size under the context's current transformation, its
    // filters and masks cut to frame (in the document's own units, svg_frame.h); false, with a
    // reason in problem, when librsvg fails to draw it.
    bool Render(cairo_t* cairo, const LayerFrame& frame, std::string* problem) const;

private:
    struct HandleDeleter {
        void operator()(RsvgHandle* handle) const;
    };

    std::string path_;
    std::string bytes_;  // the file's text, which librsvg read
    std::unique_ptr<RsvgHandle, HandleDeleter> handle_;
    double width_ = 0;
    double height_ = 0;
};

}  // namespace zubo::skins
