#include "tools/zuboclock_skin/imported_skin.h"

#include <algorithm>

#include "tools/zuboclock_skin/reserved_colours.h"

namespace zubo::skins {

namespace {

// The hand is drawn on a square of this side with its pivot point at the middle, so a hand up to
// one and a half screen widths long fits whichever way it reaches.
constexpr int kHandSide = 720;
constexpr int kPivot = kHandSide / 2;
// A pixel at least half covered belongs to the hand.
constexpr int kKeptAlpha = 128;

struct Box {
    int left = kPivot, top = kPivot, right = kPivot, bottom = kPivot;
};

Box CoveredBox(const RenderedImage& image, bool* coversAny);
void FillFrame(const RenderedImage& image, const Box& box, Rgb face, HandFrame& frame);
void WidenWithoutKey(HandFrame& frame);

}  // namespace

bool RenderHand(const ClockTheme& theme, const SvgLayer& hand, const Picture& background, HandFrame& frame,
                std::string* problem) {
    // The hand is drawn as it lies, along +x, and the pixels are turned afterwards, so librsvg
    // never draws under a turned matrix (it cannot draw filters and masks under one).
    RenderedImage lying(kHandSide, kHandSide);
    {
        const auto cairo = lying.Draw();
        // The hand's pivot (0, 0) goes to the middle of the square.
        cairo_translate(cairo.get(), kPivot, kPivot);
        cairo_scale(cairo.get(), CanvasScale(theme), CanvasScale(theme));
        // Filters and masks reach as far as the square does, whichever way from the pivot, and no
        // further.
        const double half = kPivot / CanvasScale(theme);
        std::string reason;
        if (!hand.Render(cairo.get(), {-half, -half, 2 * half, 2 * half}, &reason)) {
            *problem = hand.Path() + ": " + reason;
            return false;
        }
    }
    // A quarter turn about the pivot, a corner of the middle pixels, moves every pixel whole.
    const RenderedImage image = lying.TurnedAnticlockwise();
    bool coversAny = false;
    const Box box = CoveredBox(image, &coversAny);
    if (!coversAny) {
        *problem = hand.Path() + ": the hand covers no pixel of the skin";
        return false;
    }
    // The face under the hand's middle, where the hand lies at 12 o'clock.
    const int middleX = std::clamp((box.left + box.right) / 2 - kPivot + kCentreX, 0, background.width - 1);
    const int middleY = std::clamp((box.top + box.bottom) / 2 - kPivot + kCentreY, 0, background.height - 1);
    FillFrame(image, box, background.At(middleX, middleY), frame);
    WidenWithoutKey(frame);
    return true;
}

namespace {

// The smallest box holding every kept pixel and the pivot's pixel.
Box CoveredBox(const RenderedImage& image, bool* coversAny) {
    Box box;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            if (image.Alpha(x, y) < kKeptAlpha) continue;
            *coversAny = true;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

void FillFrame(const RenderedImage& image, const Box& box, Rgb face, HandFrame& frame) {
    Picture& picture = frame.picture;
    picture = {box.right - box.left + 1, box.bottom - box.top + 1, {}};
    picture.pixels.reserve(static_cast<std::size_t>(picture.width * picture.height));
    for (int y = box.top; y <= box.bottom; ++y) {
        for (int x = box.left; x <= box.right; ++x) {
            picture.pixels.push_back(image.Alpha(x, y) >= kKeptAlpha ? KeepClearOfReserved(image.Over(x, y, face))
                                                                      : kColourKey);
        }
    }
    frame.pivotX = kPivot - box.left;
    frame.pivotY = kPivot - box.top;
    picture.At(frame.pivotX, frame.pivotY) = kMarkerGreen;
}

// A hand that fills its whole box gets a column of the colour key on each side, so the frame
// still says which of its pixels are the hand.
void WidenWithoutKey(HandFrame& frame) {
    const Picture& old = frame.picture;
    if (std::find(old.pixels.begin(), old.pixels.end(), kColourKey) != old.pixels.end()) return;
    Picture wider{old.width + 2, old.height, std::vector<Rgb>(static_cast<std::size_t>((old.width + 2) * old.height), kColourKey)};
    for (int y = 0; y < old.height; ++y) {
        for (int x = 0; x < old.width; ++x) wider.At(x + 1, y) = old.At(x, y);
    }
    frame.picture = std::move(wider);
    frame.pivotX += 1;
}

}  // namespace

}  // namespace zubo::skins
