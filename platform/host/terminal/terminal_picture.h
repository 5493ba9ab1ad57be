#pragma once
// The device's screen as terminal output through chafa: kitty or sixel graphics where the terminal
// has them, else coloured block symbols.
#include <chafa.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/device.h"
#include "platform/host/terminal/terminal_layout.h"

namespace zubo::host {

class TerminalPicture {
public:
    // Picks the best output that the terminal named by the environment offers; null when chafa fails.
    [[nodiscard]] static std::unique_ptr<TerminalPicture> ForEnvironment(char** environment);

    TerminalPicture(const TerminalPicture&) = delete;
    TerminalPicture& operator=(const TerminalPicture&) = delete;
    ~TerminalPicture();

    // The screen drawn to fill the placement's cells: one text per row of cells for symbols, or a
    // single graphics sequence to print at the placement's top-left cell.
    std::vector<std::string> Draw(const std::uint16_t* screen, device::PixelFormat format,
                                  const PicturePlacement& placement, const TerminalSize& size);
    // Whether Draw gives one graphics sequence rather than rows of symbols.
    bool DrawsGraphics() const { return pixelMode_ != CHAFA_PIXEL_MODE_SYMBOLS; }
    // The sequence that removes the graphics drawn before (empty where new output simply covers it).
    std::string ClearGraphics() const;

private:
    TerminalPicture(ChafaTermInfo* termInfo, ChafaPixelMode pixelMode, ChafaCanvasMode canvasMode);
    void PrepareCanvas(const PicturePlacement& placement, const TerminalSize& size);

    struct TermInfoDeleter {
        void operator()(ChafaTermInfo* info) const { chafa_term_info_unref(info); }
    };
    struct CanvasDeleter {
        void operator()(ChafaCanvas* canvas) const { chafa_canvas_unref(canvas); }
    };

    std::unique_ptr<ChafaTermInfo, TermInfoDeleter> termInfo_;
    ChafaPixelMode pixelMode_;
    ChafaCanvasMode canvasMode_;
    std::unique_ptr<ChafaCanvas, CanvasDeleter> canvas_;
    PicturePlacement canvasPlacement_{0, 0, 0, 0};
    TerminalSize canvasSize_{0, 0, 0, 0};
};

}  // namespace zubo::host
