#pragma once
// Which of the 240 fixed colours chafa's sixels give each colour of the screen, learnt from chafa's
// own sixels, so that the sixels written by hand show the colours chafa's would.
#include <chafa.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace zubo::host {

class TerminalSixelPalette {
public:
    TerminalSixelPalette();

    // The colour (0 ... 239) of each sample, rows of `width` packed; those not known yet are learnt
    // first, in as few chafa canvases as can hold them. shownColour gives a sample's 0xRRGGBB as the
    // terminal is to show it.
    std::vector<std::uint8_t> ColoursOf(const std::vector<std::uint16_t>& samples, int width,
                                        const std::function<std::uint32_t(std::uint16_t)>& shownColour);
    // Every sample is learnt again (the shown colours changed: another pixel layout or backlight).
    void Forget() { known_.assign(known_.size(), 0); }

private:
    void LearnFromChafa(const std::vector<std::uint16_t>& samples, const std::function<std::uint32_t(std::uint16_t)>& shownColour);

    struct CanvasDeleter {
        void operator()(ChafaCanvas* canvas) const { chafa_canvas_unref(canvas); }
    };
    struct TermInfoDeleter {
        void operator()(ChafaTermInfo* info) const { chafa_term_info_unref(info); }
    };
    struct ConfigDeleter {
        void operator()(ChafaCanvasConfig* config) const { chafa_canvas_config_unref(config); }
    };

    std::unique_ptr<ChafaTermInfo, TermInfoDeleter> termInfo_;
    std::unique_ptr<ChafaCanvasConfig, ConfigDeleter> config_;
    std::vector<std::uint8_t> colours_;
    std::vector<std::uint8_t> known_;
};

}  // namespace zubo::host
