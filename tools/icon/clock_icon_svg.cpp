#include <cstdio>
#include <string>
#include <vector>

#include "clock/built_in_face.h"
#include "clock/hand_angles.h"
#include "framework/graphics/pixel.h"
#include "framework/graphics/surface.h"
#include "tools/icon/clock_icon.h"

namespace zubo::icon {

namespace {

struct Point {
    int x;
    int y;
    bool operator==(const Point&) const = default;
};

// One filled shape of the face: a polygon (a fan of triangles) or, when radius > 0, a circle.
struct Shape {
    std::vector<Point> corners;
    int radius = 0;
    std::uint16_t pixel = 0;
};

// A face-sized surface that keeps the fills it is asked for instead of painting them.
class ShapeRecorder : public Surface {
public:
    ShapeRecorder() : Surface(240, 320) {}

    void FillTriangle(int x1, int y1, int x2, int y2, int x3, int y3, std::uint16_t pixel) override;
    void FillCircle(int centreX, int centreY, int radius, std::uint16_t pixel) override {
        shapes.push_back({{{centreX, centreY}}, radius, pixel});
    }

    std::vector<Shape> shapes;
};

std::string Colour(std::uint16_t pixel);
std::string Element(const Shape& shape);

}  // namespace

std::string DrawClockIconSvg() {
    g_displayProps.ffFormat = kfDirect | kfDirect565;
    ShapeRecorder face;
    if (!face.pixels) return {};
    const HandAngles angles = ComputeHandAngles(10, 10, 30);
    DrawBuiltInFace(face, angles.hour, angles.minute, angles.second);
    // The dial of the PNG icons: the face's square of 224 pixels about (120, 160), cut round, with a
    // grey rim 4 pixels wide around the black ground.
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"224\" height=\"224\" viewBox=\"8 48 224 224\">\n"
        "<circle cx=\"120\" cy=\"160\" r=\"112\" fill=\"#b0b0b0\"/>\n"
        "<circle cx=\"120\" cy=\"160\" r=\"108\" fill=\"#000000\"/>\n";
    for (const Shape& shape : face.shapes) svg += Element(shape);
    return svg + "</svg>\n";
}

namespace {

// Two triangles of one colour that share the first corner and an edge, as each hand and tick is
// filled, become one polygon, so that no seam shows between them.
void ShapeRecorder::FillTriangle(int x1, int y1, int x2, int y2, int x3, int y3, std::uint16_t pixel) {
    if (!shapes.empty()) {
        Shape& last = shapes.back();
        if (last.radius == 0 && last.pixel == pixel && last.corners.front() == Point{x1, y1} &&
            last.corners.back() == Point{x2, y2}) {
            last.corners.push_back({x3, y3});
            return;
        }
    }
    shapes.push_back({{{x1, y1}, {x2, y2}, {x3, y3}}, 0, pixel});
}

std::string Colour(std::uint16_t pixel) {
    int red = 0, green = 0, blue = 0;
    SplitPixel(pixel, red, green, blue);
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", red, green, blue);
    return text;
}

// Pixel (x, y) of the face covers the square from (x, y) to (x + 1, y + 1): a shape's corners and
// centre are the middles of their pixels, and a circle reaches half a pixel past its radius.
std::string Element(const Shape& shape) {
    if (shape.radius > 0) {
        const Point centre = shape.corners.front();
        return "<circle cx=\"" + std::to_string(centre.x) + ".5\" cy=\"" + std::to_string(centre.y) + ".5\" r=\"" +
               std::to_string(shape.radius) + ".5\" fill=\"" + Colour(shape.pixel) + "\"/>\n";
    }
    std::string points;
    for (const Point& corner : shape.corners) {
        if (!points.empty()) points += ' ';
        points += std::to_string(corner.x) + ".5," + std::to_string(corner.y) + ".5";
    }
    return "<polygon points=\"" + points + "\" fill=\"" + Colour(shape.pixel) + "\"/>\n";
}

}  // namespace

}  // namespace zubo::icon
