#include "platform/host/terminal/terminal_picture.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "platform/core/backlight.h"
#include "platform/host/terminal/terminal_sixel.h"

namespace zubo::host {

namespace {

// The pixels of one cell that chafa matches block symbols against.
constexpr int kSymbolPixels = 8;
// Graphics are sent in tiles of this many cells.
constexpr int kTileColumns = 4;
constexpr int kTileRows = 2;
// Looks of cells kept for reuse; a clock needs a few thousand, so the bound only stops a runaway.
constexpr std::size_t kMostRememberedCells = 65536;

ChafaPixelMode BestPixelMode(const ChafaTermInfo* info) {
    if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1)) return CHAFA_PIXEL_MODE_KITTY;
    if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_SIXELS)) return CHAFA_PIXEL_MODE_SIXELS;
    return CHAFA_PIXEL_MODE_SYMBOLS;
}

ChafaCanvasMode BestCanvasMode(const ChafaTermInfo* info) {
    if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_SET_COLOR_FGBG_DIRECT)) return CHAFA_CANVAS_MODE_TRUECOLOR;
    // The 240 fixed colours of the 256: the first 16 are whatever the user's theme made them.
    if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_SET_COLOR_FGBG_256)) return CHAFA_CANVAS_MODE_INDEXED_240;
    if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_SET_COLOR_FGBG_16)) return CHAFA_CANVAS_MODE_INDEXED_16;
    return CHAFA_CANVAS_MODE_FGBG_BGFG;
}

// Half blocks and quadrants: sharp edges for a clock face, and cheap enough to draw every second.
ChafaSymbolMap* NewBlockSymbols() {
    ChafaSymbolMap* const symbols = chafa_symbol_map_new();
    chafa_symbol_map_add_by_tags(symbols, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_SPACE | CHAFA_SYMBOL_TAG_SOLID |
                                                                       CHAFA_SYMBOL_TAG_HALF | CHAFA_SYMBOL_TAG_QUAD));
    return symbols;
}

// The value of the variable called name in environment; empty when it is not set.
std::string_view ValueOf(char** environment, std::string_view name) {
    for (char** variable = environment; variable && *variable; ++variable) {
        const std::string_view text = *variable;
        if (text.size() > name.size() && text.starts_with(name) && text[name.size()] == '=') return text.substr(name.size() + 1);
    }
    return {};
}

// ZUBO_TERMINAL_MODE names the output to use where the terminal's own answer is wrong (or to
// compare them): truecolor, 256, 240, 16, 8, fgbg, kitty or sixel. Other values change nothing.
// Without it, a NO_COLOR that is set and not empty asks for symbols in the terminal's own two colours.
void ChosenModes(char** environment, ChafaPixelMode& pixelMode, ChafaCanvasMode& canvasMode) {
    static const struct {
        std::string_view name;
        ChafaPixelMode pixels;
        ChafaCanvasMode colours;
    } kModes[] = {
        {"truecolor", CHAFA_PIXEL_MODE_SYMBOLS, CHAFA_CANVAS_MODE_TRUECOLOR},
        {"256", CHAFA_PIXEL_MODE_SYMBOLS, CHAFA_CANVAS_MODE_INDEXED_256},
        {"240", CHAFA_PIXEL_MODE_SYMBOLS, CHAFA_CANVAS_MODE_INDEXED_240},
        {"16", CHAFA_PIXEL_MODE_SYMBOLS, CHAFA_CANVAS_MODE_INDEXED_16},
        {"8", CHAFA_PIXEL_MODE_SYMBOLS, CHAFA_CANVAS_MODE_INDEXED_8},
        {"fgbg", CHAFA_PIXEL_MODE_SYMBOLS, CHAFA_CANVAS_MODE_FGBG_BGFG},
        {"kitty", CHAFA_PIXEL_MODE_KITTY, CHAFA_CANVAS_MODE_TRUECOLOR},
        {"sixel", CHAFA_PIXEL_MODE_SIXELS, CHAFA_CANVAS_MODE_INDEXED_240},
    };
    if (!ValueOf(environment, "NO_COLOR").empty()) {
        pixelMode = CHAFA_PIXEL_MODE_SYMBOLS;
        canvasMode = CHAFA_CANVAS_MODE_FGBG_BGFG;
    }
    const std::string_view chosen = ValueOf(environment, "ZUBO_TERMINAL_MODE");
    for (const auto& mode : kModes) {
        if (chosen != mode.name) continue;
        pixelMode = mode.pixels;
        canvasMode = mode.colours;
    }
}

// Kitty images asked for on a terminal whose description has none would print as nothing: its
// sequences are taken from kitty's own description.
void AddKittySequences(ChafaTermInfo* info) {
    if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1)) return;
    char kitty[] = "TERM=xterm-kitty";
    char* environment[] = {kitty, nullptr};
    ChafaTermInfo* const source = chafa_term_db_detect(chafa_term_db_get_default(), environment);
    if (!source) return;
    chafa_term_info_supplement(info, source);
    chafa_term_info_unref(source);
}

}  // namespace

std::unique_ptr<TerminalPicture> TerminalPicture::ForEnvironment(char** environment) {
    // A few cells a second are no work to share out: worker threads started for every draw would
    // cost more than the drawing itself.
    chafa_set_n_threads(1);
    ChafaTermInfo* const info = chafa_term_db_detect(chafa_term_db_get_default(), environment);
    if (!info) return nullptr;
    ChafaPixelMode pixelMode = BestPixelMode(info);
    ChafaCanvasMode canvasMode = BestCanvasMode(info);
    ChosenModes(environment, pixelMode, canvasMode);
    if (pixelMode == CHAFA_PIXEL_MODE_KITTY) AddKittySequences(info);
    // Sixels with a palette of their own would work one out for every tile sent; the fixed 240 cost nothing.
    if (pixelMode == CHAFA_PIXEL_MODE_SIXELS) canvasMode = CHAFA_CANVAS_MODE_INDEXED_240;
    return std::unique_ptr<TerminalPicture>(new TerminalPicture(info, pixelMode, canvasMode));
}

TerminalPicture::TerminalPicture(ChafaTermInfo* termInfo, ChafaPixelMode pixelMode, ChafaCanvasMode canvasMode)
    : termInfo_(termInfo), pixelMode_(pixelMode), canvasMode_(canvasMode) {}

TerminalPicture::~TerminalPicture() = default;

std::vector<TerminalPiece> TerminalPicture::Draw(const std::uint16_t* screen, device::PixelFormat format,
                                                const PicturePlacement& placement, const TerminalSize& size) {
    // Symbols are worked out on 8 x 8 pixels a cell whatever the cell's size, graphics on its pixels;
    // at exactly that size chafa scales nothing, so each cell depends on its own pixels alone.
    const TerminalSize sampled = DrawsGraphics() ? size : TerminalSize{size.columns, size.rows, kSymbolPixels, kSymbolPixels};
    // The looks kept and the picture shown are in the colours of one layout and one backlight.
    const int backlight = device::BacklightPercent();
    if (format != cellsFormat_ || backlight != cellsBacklight_) {
        cells_.clear();
        if (sixelPalette_) sixelPalette_->Forget();
        scaled_.Forget();
    }
    cellsFormat_ = format;
    cellsBacklight_ = backlight;
    const std::vector<int> changed = scaled_.Update(screen, format, placement, sampled);
    if (changed.empty()) return {};
    if (!DrawsGraphics()) return SymbolRuns(changed, placement, sampled);
    std::vector<TerminalPiece> pieces;
    if (pixelMode_ == CHAFA_PIXEL_MODE_SIXELS) {
        for (const CellBlock& tile : TilesHolding(changed, placement, SixelTileRows(sampled.cellHeight), true)) {
            pieces.push_back(SixelTile(tile, placement));
        }
        return pieces;
    }
    for (const CellBlock& tile : TilesHolding(changed, placement, kTileRows, false)) {
        pieces.push_back(GraphicsTile(tile, placement, sampled));
    }
    return pieces;
}

std::string TerminalPicture::ClearGraphics() const {
    // Kitty keeps every image it was sent until told to delete it.
    return pixelMode_ == CHAFA_PIXEL_MODE_KITTY ? "\x1b_Ga=d\x1b\\" : "";
}

// The changed cells as runs along their rows, each cell's text taken from what it showed before
// when its samples were seen already: a ticking clock mostly moves between looks it had.
std::vector<TerminalPiece> TerminalPicture::SymbolRuns(const std::vector<int>& changed, const PicturePlacement& placement,
                                                       const TerminalSize& size) {
    const std::size_t sampleBytes = static_cast<std::size_t>(size.cellWidth * size.cellHeight) * sizeof(std::uint16_t);
    std::vector<std::string> keys;
    keys.reserve(changed.size());
    for (const int cell : changed) keys.emplace_back(reinterpret_cast<const char*>(scaled_.CellSamples(cell)), sampleBytes);
    std::vector<int> unseen;
    std::vector<std::string> unseenKeys;
    UnseenCells(changed, keys, unseen, unseenKeys);
    if (cells_.size() + unseen.size() > kMostRememberedCells) {
        // Starting over forgets the looks of this draw's other cells too: they are learnt again.
        cells_.clear();
        UnseenCells(changed, keys, unseen, unseenKeys);
    }
    LearnCells(unseen, unseenKeys, size);
    std::vector<TerminalPiece> pieces;
    int runEnd = -1;
    for (std::size_t i = 0; i < changed.size(); ++i) {
        const int cell = changed[i];
        if (cell != runEnd || cell % scaled_.Columns() == 0) {
            pieces.push_back({placement.left + cell % scaled_.Columns(), placement.top + cell / scaled_.Columns(), ""});
        }
        const auto look = cells_.find(keys[i]);
        // Every look was learnt above; a blank keeps the run's cells in their columns all the same.
        pieces.back().text += look != cells_.end() ? look->second : std::string(" ");
        runEnd = cell + 1;
    }
    return pieces;
}

// The cells of a draw whose looks are not kept, each look once.
void TerminalPicture::UnseenCells(const std::vector<int>& changed, const std::vector<std::string>& keys,
                                  std::vector<int>& unseen, std::vector<std::string>& unseenKeys) const {
    unseen.clear();
    unseenKeys.clear();
    std::unordered_set<std::string_view> listed;
    for (std::size_t i = 0; i < changed.size(); ++i) {
        if (cells_.count(keys[i]) != 0 || !listed.insert(keys[i]).second) continue;
        unseen.push_back(changed[i]);
        unseenKeys.push_back(keys[i]);
    }
}

// Works out the symbol and colours of cells never seen before, all in one canvas a row of them,
// and keeps each one's text as a single cell prints it.
void TerminalPicture::LearnCells(const std::vector<int>& cells, const std::vector<std::string>& keys, const TerminalSize& size) {
    if (cells.empty()) return;
    ChafaCanvasConfig* const config = Config(size);
    chafa_canvas_config_set_geometry(config, static_cast<int>(cells.size()), 1);
    const std::unique_ptr<ChafaCanvas, CanvasDeleter> canvas(chafa_canvas_new(config));
    const std::vector<std::uint8_t> pixels = scaled_.RowOfCells(cells);
    const int width = static_cast<int>(cells.size()) * size.cellWidth;
    chafa_canvas_draw_all_pixels(canvas.get(), CHAFA_PIXEL_RGB8, pixels.data(), width, size.cellHeight, width * 3);
    if (!oneCell_) {
        chafa_canvas_config_set_geometry(config, 1, 1);
        oneCell_.reset(chafa_canvas_new(config));
        // A canvas prints the colours set into it only once it has been drawn.
        const std::vector<std::uint8_t> blank(static_cast<std::size_t>(size.cellWidth * size.cellHeight) * 3, 0);
        chafa_canvas_draw_all_pixels(oneCell_.get(), CHAFA_PIXEL_RGB8, blank.data(), size.cellWidth, size.cellHeight,
                                     size.cellWidth * 3);
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int x = static_cast<int>(i);
        gint fg = 0, bg = 0;
        chafa_canvas_get_raw_colors_at(canvas.get(), x, 0, &fg, &bg);
        chafa_canvas_set_char_at(oneCell_.get(), 0, 0, chafa_canvas_get_char_at(canvas.get(), x, 0));
        chafa_canvas_set_raw_colors_at(oneCell_.get(), 0, 0, fg, bg);
        GString* const text = chafa_canvas_print(oneCell_.get(), termInfo_.get());
        cells_[keys[i]] = std::string(text->str, text->len);
        g_string_free(text, TRUE);
    }
}

// The tiles of the picture that hold changed cells, in order: a changing clock redraws the few
// tiles its hands cross, not the block around them. Counted from the bottom, the tiles' rows end
// with the picture's; the top row of tiles is then the short one.
std::vector<CellBlock> TerminalPicture::TilesHolding(const std::vector<int>& changed, const PicturePlacement& placement,
                                                     int tileRows, bool fromBottom) {
    const int across = (placement.columns + kTileColumns - 1) / kTileColumns;
    // Rows above the first whole tile counted from the bottom, as if the picture began that much higher.
    const int shift = fromBottom ? (tileRows - placement.rows % tileRows) % tileRows : 0;
    std::vector<int> tiles;
    for (const int cell : changed) {
        const int column = cell % placement.columns;
        const int row = cell / placement.columns;
        tiles.push_back((row + shift) / tileRows * across + column / kTileColumns);
    }
    std::sort(tiles.begin(), tiles.end());
    tiles.erase(std::unique(tiles.begin(), tiles.end()), tiles.end());
    std::vector<CellBlock> blocks;
    for (const int tile : tiles) {
        const int column = tile % across * kTileColumns;
        const int top = tile / across * tileRows - shift;
        const int row = std::max(0, top);
        blocks.push_back({column, row, std::min(kTileColumns, placement.columns - column), std::min(top + tileRows, placement.rows) - row});
    }
    return blocks;
}

// Rows of cells a sixel tile spans: two or more, and a whole number of six-pixel bands tall, so
// that no tile's last band reaches into the row below it (which, under the picture, would scroll).
int TerminalPicture::SixelTileRows(int cellHeight) {
    int rows = kTileRows;
    while (rows * cellHeight % 6 != 0) ++rows;
    return rows;
}

// One tile as a sixel image of our own, in the colours chafa picks for its samples.
TerminalPiece TerminalPicture::SixelTile(const CellBlock& tile, const PicturePlacement& placement) {
    if (!sixelPalette_) sixelPalette_ = std::make_unique<TerminalSixelPalette>();
    const int width = tile.columns * scaled_.CellWidth();
    const std::vector<std::uint8_t> colours = sixelPalette_->ColoursOf(
        scaled_.BlockSamples(tile), width, [this](std::uint16_t sample) { return scaled_.ShownColour(sample); });
    return {placement.left + tile.column, placement.top + tile.row,
            SixelImage(colours.data(), width, tile.rows * scaled_.CellHeight())};
}

// One tile's cells through a canvas of just that tile, as one sequence placed where it sits. Kitty
// keeps every image it was sent, so a tile's image has an id of its own that replaces the one before.
TerminalPiece TerminalPicture::GraphicsTile(const CellBlock& tile, const PicturePlacement& placement, const TerminalSize& size) {
    ChafaCanvas* const canvas = TileCanvas(tile, size);
    const std::vector<std::uint8_t> pixels = scaled_.BlockPixels(tile);
    const int width = tile.columns * size.cellWidth;
    chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGB8, pixels.data(), width, tile.rows * size.cellHeight, width * 3);
    GString* const text = chafa_canvas_print(canvas, termInfo_.get());
    std::string sequence(text->str, text->len);
    g_string_free(text, TRUE);
    if (pixelMode_ == CHAFA_PIXEL_MODE_KITTY) {
        const std::string id = std::to_string(tile.row * placement.columns + tile.column + 1);
        // Quiet (q=2), so that the terminal answers nothing into the clock's input.
        constexpr std::string_view kStart = "\x1b_G";
        if (sequence.starts_with(kStart)) sequence.insert(kStart.size(), "i=" + id + ",q=2,");
        sequence = "\x1b_Ga=d,d=I,i=" + id + ",q=2\x1b\\" + sequence;
    }
    return {placement.left + tile.column, placement.top + tile.row, std::move(sequence)};
}

// A canvas for each size of tile, made once: making one costs more than drawing a tile.
ChafaCanvas* TerminalPicture::TileCanvas(const CellBlock& tile, const TerminalSize& size) {
    ChafaCanvasConfig* const config = Config(size);
    std::unique_ptr<ChafaCanvas, CanvasDeleter>& canvas = tileCanvases_[{tile.columns, tile.rows}];
    if (!canvas) {
        chafa_canvas_config_set_geometry(config, tile.columns, tile.rows);
        canvas.reset(chafa_canvas_new(config));
    }
    return canvas.get();
}

// One configuration for every block: only the block's size changes between draws.
ChafaCanvasConfig* TerminalPicture::Config(const TerminalSize& size) {
    if (config_ && size.cellWidth == configCellWidth_ && size.cellHeight == configCellHeight_) return config_.get();
    oneCell_.reset();
    tileCanvases_.clear();
    config_.reset(chafa_canvas_config_new());
    ChafaCanvasConfig* const config = config_.get();
    chafa_canvas_config_set_cell_geometry(config, size.cellWidth, size.cellHeight);
    chafa_canvas_config_set_pixel_mode(config, pixelMode_);
    chafa_canvas_config_set_canvas_mode(config, canvasMode_);
    // The device's exact colours: no dithering and no contrast stretching.
    chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
    chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
    // Few symbols to try per cell: the picture is redrawn every second, and must cost next to nothing.
    chafa_canvas_config_set_work_factor(config, 0.1f);
    // Graphics need no symbols, and a canvas prepares every symbol it may use when it is made.
    ChafaSymbolMap* const symbols = DrawsGraphics() ? chafa_symbol_map_new() : NewBlockSymbols();
    if (DrawsGraphics()) chafa_symbol_map_add_by_tags(symbols, CHAFA_SYMBOL_TAG_SPACE);
    chafa_canvas_config_set_symbol_map(config, symbols);
    chafa_symbol_map_unref(symbols);
    configCellWidth_ = size.cellWidth;
    configCellHeight_ = size.cellHeight;
    return config;
}

}  // namespace zubo::host
