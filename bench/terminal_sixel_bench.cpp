// The terminal picture in forced sixel output, drawing the built-in face second after second as a
// ticking clock does, in panes of 100 x 50, 200 x 60 and 300 x 100 cells of 16 x 32 pixels (what a
// tmux pane reports when no client tells it the cell size). The faces
// come from the real ClockApp on a headless device; each iteration draws the next second's face.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/temporary_device.h"
#include "clock/clock_app.h"
#include "platform/host/terminal/terminal_layout.h"
#include "platform/host/terminal/terminal_picture.h"
#include "platform/time/local_clock.h"

namespace {

using Screen = std::vector<std::uint16_t>;

// The faces of `seconds` seconds from 10:09:30 on.
std::vector<Screen> FacesOfSeconds(int seconds) {
    const zubo::bench::TemporaryDevice device;
    device.UseHeadless(false);
    const auto instance = reinterpret_cast<zubo::HINSTANCE>(std::uintptr_t{0x10000});
    const auto clock = std::make_unique<zubo::ClockApp>(instance, zubo::SW_SHOW);
    std::vector<Screen> faces;
    for (int second = 0; second < seconds; ++second) {
        zubo::device::SetLocalSecondOfDay(10 * 3600 + 9 * 60 + 30 + second);
        clock->OnFrame();
        const std::uint16_t* screen = zubo::device::ScreenPixels();
        faces.emplace_back(screen, screen + zubo::device::kScreenPixels);
    }
    return faces;
}

std::unique_ptr<zubo::host::TerminalPicture> SixelPicture() {
    std::vector<std::string> variables = {"TERM=mlterm", "ZUBO_TERMINAL_MODE=sixel"};
    std::vector<char*> environment;
    for (std::string& variable : variables) environment.push_back(variable.data());
    environment.push_back(nullptr);
    return zubo::host::TerminalPicture::ForEnvironment(environment.data());
}

void BM_SixelSecondByCells(benchmark::State& state) {
    // Two minutes of faces: the minute hand moves once, and no second's face comes twice in a row.
    static const std::vector<Screen> faces = FacesOfSeconds(120);
    const zubo::host::TerminalSize size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 16, 32};
    // Graphics keep the terminal's last row free.
    const zubo::host::PicturePlacement placement = zubo::host::FitPicture({size.columns, size.rows - 1, 16, 32});
    const std::unique_ptr<zubo::host::TerminalPicture> picture = SixelPicture();
    if (!picture) {
        state.SkipWithError("chafa has no sixel output");
        return;
    }
    // A clock made after another in the same process may find that one's window and draw nothing.
    if (faces[0] == faces[1]) {
        state.SkipWithError("the clock drew no faces: run this benchmark on its own");
        return;
    }
    picture->Draw(faces[0].data(), zubo::device::PixelFormat::Rgb565, placement, size);
    std::size_t next = 1;
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (const zubo::host::TerminalPiece& piece :
             picture->Draw(faces[next].data(), zubo::device::PixelFormat::Rgb565, placement, size)) {
            bytes += piece.text.size();
        }
        next = (next + 1) % faces.size();
    }
    state.counters["bytes_per_second"] = benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SixelSecondByCells)->Args({100, 50})->Args({200, 60})->Args({300, 100})->Unit(benchmark::kMicrosecond);

}  // namespace
