#pragma once
// The device's screen as terminal output through chafa: kitty or sixel graphics where the terminal
// has them (sixels written by hand, in the colours chafa picks), else coloured block symbols. Only
// the cells whose pixels changed are drawn again.
#include <chafa.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/device.h"
#include "platform/host/terminal/terminal_layout.h"
#include "platform/host/terminal/terminal_scaled_screen.h"
#include "platform/host/terminal/terminal_sixel_palette.h"

namespace zubo::host {

// Output to print with the cursor at one cell of the terminal (counted from 0).
struct TerminalPiece {
    int column;
    int row;
    std::string text;
};

class TerminalPicture {
public:
    // Picks the best output that the terminal named by the environment offers; null when chafa fails.
    [[nodiscard]] static std::unique_ptr<TerminalPicture> ForEnvironment(char** environment);

    TerminalPicture(const TerminalPicture&) = delete;
    TerminalPicture& operator=(const TerminalPicture&) = delete;
    ~TerminalPicture();

    // The screen drawn to fill the placement's cells: after Forget() (and at first) the whole
    // picture, else only the cells whose pixels changed since the last draw; nothing when none did.
    // Symbols come as one piece per run of cells along a row, graphics as one sequence for each
    // tile of cells that holds changes.
    std::vector<TerminalPiece> Draw(const std::uint16_t* screen, device::PixelFormat format,
                                    const PicturePlacement& placement, const TerminalSize& size);
    // The next Draw draws the whole picture (the terminal was cleared).
    void Forget() { scaled_.Forget(); }
    // Whether Draw gives graphics sequences rather than rows of symbols.
    bool DrawsGraphics() const { return pixelMode_ != CHAFA_PIXEL_MODE_SYMBOLS; }
    // The sequence that removes the graphics drawn before (empty where new output simply covers it).
    std::string ClearGraphics() const;

private:
    TerminalPicture(ChafaTermInfo* termInfo, ChafaPixelMode pixelMode, ChafaCanvasMode canvasMode);
    ChafaCanvasConfig* Config(const TerminalSize& size);
    std::vector<TerminalPiece> SymbolRuns(const std::vector<int>& changed, const PicturePlacement& placement,
                                          const TerminalSize& size);
    void UnseenCells(const std::vector<int>& changed, const std::vector<std::string>& keys, std::vector<int>& unseen,
                     std::vector<std::string>& unseenKeys) const;
    void LearnCells(const std::vector<int>& cells, const std::vector<std::string>& keys, const TerminalSize& size);
    static std::vector<CellBlock> TilesHolding(const std::vector<int>& changed, const PicturePlacement& placement,
                                               int tileRows, bool fromBottom);
    static int SixelTileRows(int cellHeight);
    TerminalPiece SixelTile(const CellBlock& tile, const PicturePlacement& placement);
    TerminalPiece GraphicsTile(const CellBlock& tile, const PicturePlacement& placement, const TerminalSize& size);
    ChafaCanvas* TileCanvas(const CellBlock& tile, const TerminalSize& size);

    struct TermInfoDeleter {
        void operator()(ChafaTermInfo* info) const { chafa_term_info_unref(info); }
    };
    struct CanvasDeleter {
        void operator()(ChafaCanvas* canvas) const { chafa_canvas_unref(canvas); }
    };
    struct ConfigDeleter {
        void operator()(ChafaCanvasConfig* config) const { chafa_canvas_config_unref(config); }
    };

    std::unique_ptr<ChafaTermInfo, TermInfoDeleter> termInfo_;
    ChafaPixelMode pixelMode_;
    ChafaCanvasMode canvasMode_;
    std::unique_ptr<ChafaCanvasConfig, ConfigDeleter> config_;
    int configCellWidth_ = 0;
    int configCellHeight_ = 0;
    TerminalScaledScreen scaled_;
    std::unique_ptr<ChafaCanvas, CanvasDeleter> oneCell_;             // prints one cell's look
    std::map<std::pair<int, int>, std::unique_ptr<ChafaCanvas, CanvasDeleter>> tileCanvases_;  // by columns, rows
    std::unordered_map<std::string, std::string> cells_;               // a cell's samples to its text
    std::unique_ptr<TerminalSixelPalette> sixelPalette_;               // made at the first sixel tile
    device::PixelFormat cellsFormat_ = device::PixelFormat::Rgb565;
    int cellsBacklight_ = 100;
};

}  // namespace zubo::host
