#include "platform/host/terminal/terminal_picture.h"

#include "platform/core/backlight.h"
#include "platform/picture/picture_files.h"

namespace zubo::host {

namespace {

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

std::vector<std::string> SplitRows(const GString* text) {
    std::vector<std::string> rows;
    std::string_view rest(text->str, text->len);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        rows.emplace_back(rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return rows;
}

}  // namespace

std::unique_ptr<TerminalPicture> TerminalPicture::ForEnvironment(char** environment) {
    ChafaTermInfo* const info = chafa_term_db_detect(chafa_term_db_get_default(), environment);
    if (!info) return nullptr;
    return std::unique_ptr<TerminalPicture>(new TerminalPicture(info, BestPixelMode(info), BestCanvasMode(info)));
}

TerminalPicture::TerminalPicture(ChafaTermInfo* termInfo, ChafaPixelMode pixelMode, ChafaCanvasMode canvasMode)
    : termInfo_(termInfo), pixelMode_(pixelMode), canvasMode_(canvasMode) {}

TerminalPicture::~TerminalPicture() = default;

std::vector<std::string> TerminalPicture::Draw(const std::uint16_t* screen, device::PixelFormat format,
                                               const PicturePlacement& placement, const TerminalSize& size) {
    PrepareCanvas(placement, size);
    std::vector<std::uint8_t> rgb = picture::ScreenToRgb(screen, format);
    device::DimChannels(rgb.data(), rgb.size(), device::BacklightPercent());
    chafa_canvas_draw_all_pixels(canvas_.get(), CHAFA_PIXEL_RGB8, rgb.data(), device::kScreenWidth,
                                 device::kScreenHeight, device::kScreenWidth * 3);
    GString* const text = chafa_canvas_print(canvas_.get(), termInfo_.get());
    std::vector<std::string> rows = DrawsGraphics() ? std::vector<std::string>{std::string(text->str, text->len)}
                                                    : SplitRows(text);
    g_string_free(text, TRUE);
    return rows;
}

std::string TerminalPicture::ClearGraphics() const {
    // Kitty keeps every image it was sent until told to delete it.
    return pixelMode_ == CHAFA_PIXEL_MODE_KITTY ? "\x1b_Ga=d\x1b\\" : "";
}

// A new canvas only when the picture's size in cells or the cells' size changed.
void TerminalPicture::PrepareCanvas(const PicturePlacement& placement, const TerminalSize& size) {
    if (canvas_ && placement.columns == canvasPlacement_.columns && placement.rows == canvasPlacement_.rows &&
        size.cellWidth == canvasSize_.cellWidth && size.cellHeight == canvasSize_.cellHeight) {
        return;
    }
    ChafaCanvasConfig* const config = chafa_canvas_config_new();
    chafa_canvas_config_set_geometry(config, placement.columns, placement.rows);
    chafa_canvas_config_set_cell_geometry(config, size.cellWidth, size.cellHeight);
    chafa_canvas_config_set_pixel_mode(config, pixelMode_);
    chafa_canvas_config_set_canvas_mode(config, canvasMode_);
    // The device's exact colours: no dithering and no contrast stretching.
    chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
    chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
    // Few symbols to try per cell: the picture is redrawn every second, and must cost next to nothing.
    chafa_canvas_config_set_work_factor(config, 0.1f);
    ChafaSymbolMap* const symbols = NewBlockSymbols();
    chafa_canvas_config_set_symbol_map(config, symbols);
    chafa_symbol_map_unref(symbols);
    canvas_.reset(chafa_canvas_new(config));
    chafa_canvas_config_unref(config);
    canvasPlacement_ = placement;
    canvasSize_ = size;
}

}  // namespace zubo::host
