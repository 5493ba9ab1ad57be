// Opens the SDL window on a device window, draws the probe pattern through the game display
// library (all but a block of it, which follows in a second present, so that a present of part of
// the screen is seen too) and reports the device messages it gets on stdout, until the window is closed.
// The key F6 makes it push a finger's tap into SDL's queue, as a touch screen would.
// With --measure SECONDS it instead polls as the clock does, redraws once a second, and reports
// its CPU use and how soon after each new second the screen was presented.
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/api/gx.h"
#include "platform/api/keys.h"
#include "platform/api/local_time.h"
#include "platform/api/window.h"
#include "platform/core/device.h"
#include "platform/host/sdl/sdl_backend.h"
#include "window_probe/probe_pattern.h"

namespace zubo::probe {
namespace {

struct Presents {
    int count = 0;
    bool holeFilled = false;
    bool patternComplete = false;  // "presented" is reported at the first present of the whole pattern
    std::vector<double> delaysMs;  // from the start of a new second of local time to its present
    bool secondPending = false;
    double pendingSince = 0.0;  // steady milliseconds at which the new second began
};

Presents& RecordedPresents() {
    static Presents presents;
    return presents;
}

double SteadyMilliseconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<double>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()) / 1000.0;
}

bool PresentAndRecord(void* context, const std::uint16_t* screen) {
    const bool shown = host::SdlBackend().present(context, screen);
    Presents& presents = RecordedPresents();
    if (presents.secondPending) presents.delaysMs.push_back(SteadyMilliseconds() - presents.pendingSince);
    presents.secondPending = false;
    ++presents.count;
    if (presents.patternComplete) {
        presents.patternComplete = false;
        std::printf("presented\n");
        std::fflush(stdout);
    }
    return shown;
}

const host::Backend kRecordingBackend = [] {
    host::Backend backend = host::SdlBackend();
    backend.present = PresentAndRecord;
    return backend;
}();

unsigned AsyncState(int virtualKey) { return static_cast<unsigned>(GetAsyncKeyState(virtualKey)) & 0xFFFF; }

// A finger's tap as a touch screen reports it, in fractions of the window's size.
void PushFingerTap(float x, float y) {
    SDL_Event event{};
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = 7;
    event.tfinger.x = x;
    event.tfinger.y = y;
    event.tfinger.pressure = 1.0F;
    event.type = SDL_FINGERDOWN;
    SDL_PushEvent(&event);
    event.type = SDL_FINGERUP;
    SDL_PushEvent(&event);
}

LRESULT ProbeProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const unsigned x = LOWORD(static_cast<std::uintptr_t>(lParam));
    const unsigned y = HIWORD(static_cast<std::uintptr_t>(lParam));
    switch (message) {
        case WM_KEYDOWN:
            std::printf("keydown %d async %04x\n", static_cast<int>(wParam), AsyncState(static_cast<int>(wParam)));
            if (wParam == VK_APP6) PushFingerTap(0.25F, 0.5F);
            break;
        case WM_LBUTTONDOWN: std::printf("stylus down %u %u async %04x\n", x, y, AsyncState(VK_LBUTTON)); break;
        case WM_LBUTTONUP: std::printf("stylus up %u %u\n", x, y); break;
        case WM_CLOSE: std::printf("close\n"); break;
        case WM_DESTROY: PostQuitMessage(0); break;
        default: break;
    }
    std::fflush(stdout);
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND CreateProbeWindow() {
    WNDCLASSW windowClass{};
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = ProbeProcedure;
    windowClass.lpszClassName = L"Window probe";
    if (!RegisterClassW(&windowClass)) return nullptr;
    return CreateWindowExW(0, L"Window probe", L"Window probe", WS_POPUP | WS_VISIBLE, 0, 0, 240, 320, nullptr,
                           nullptr, nullptr, nullptr);
}

// The block of the pattern that the first present leaves black.
constexpr int kHoleLeft = 37, kHoleTop = 101, kHoleRight = 90, kHoleBottom = 150;

bool InHole(int x, int y) { return x >= kHoleLeft && x < kHoleRight && y >= kHoleTop && y < kHoleBottom; }

void DrawPattern(std::uint16_t* pixels, bool withHole) {
    for (int y = 0; y < device::kScreenHeight; ++y) {
        for (int x = 0; x < device::kScreenWidth; ++x) {
            pixels[y * device::kScreenWidth + x] = withHole && InHole(x, y) ? 0 : PatternPixel(x, y);
        }
    }
}

// Once the pattern with its hole was presented, fills the hole for the next present.
void FillHoleAfterFirstPresent(std::uint16_t* pixels) {
    Presents& presents = RecordedPresents();
    if (presents.count == 0 || presents.holeFilled) return;
    presents.holeFilled = true;
    DrawPattern(pixels, false);
    presents.patternComplete = true;
}

// The loop of a program that only polls, until the quit message.
void RunUntilQuit(const std::function<void()>& onEmptyQueue) {
    MSG message;
    for (;;) {
        if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) return;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        } else {
            onEmptyQueue();
        }
    }
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Polls for the given time, copying a new picture into the screen whenever the second changes.
void Measure(HWND window, std::uint16_t* screen, double seconds) {
    std::vector<std::uint16_t> backBuffer(device::kScreenPixels);
    WORD lastSecond = 60;
    const auto start = std::chrono::steady_clock::now();
    const double cpuAtStart = CpuSeconds();
    long passes = 0;
    RunUntilQuit([&] {
        ++passes;
        SYSTEMTIME time;
        GetLocalTime(&time);
        if (time.wSecond != lastSecond) {
            lastSecond = time.wSecond;
            // The second began wMilliseconds before this pass noticed it.
            RecordedPresents().secondPending = true;
            RecordedPresents().pendingSince = SteadyMilliseconds() - time.wMilliseconds;
            std::fill(backBuffer.begin(), backBuffer.end(), static_cast<std::uint16_t>(time.wSecond * 1093));
            std::memcpy(screen, backBuffer.data(), backBuffer.size() * 2);
        }
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (elapsed.count() >= seconds) DestroyWindow(window);
    });
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    const double cpu = CpuSeconds() - cpuAtStart;
    std::vector<double> delays = RecordedPresents().delaysMs;
    // The first present shows the first picture, whenever in its second the run began.
    if (!delays.empty()) delays.erase(delays.begin());
    std::sort(delays.begin(), delays.end());
    const double worst = delays.empty() ? 0.0 : delays.back();
    const double median = delays.empty() ? 0.0 : delays[delays.size() / 2];
    std::printf("wall %.2f s, %.0f empty polls a second, cpu %.4f s, %.4f%% of a core, %zu presents, "
                "delay median %.2f ms, worst %.2f ms\n",
                wall.count(), static_cast<double>(passes) / wall.count(), cpu, 100.0 * cpu / wall.count(),
                delays.size(), median, worst);
}

int Run(int argc, char** argv) {
    double measureSeconds = 0.0;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--format" && i + 1 < argc && std::strcmp(argv[++i], "555") == 0) {
            device::CurrentSettings().format = device::PixelFormat::Rgb555;
        } else if (option == "--fullscreen") {
            device::CurrentSettings().fullscreen = true;
        } else if (option == "--busy") {
            device::CurrentSettings().busy = true;
        } else if (option == "--measure" && i + 1 < argc) {
            measureSeconds = std::stod(argv[++i]);
        }
    }
    host::SetActiveBackend(kRecordingBackend);
    if (!host::OpenBackend()) {
        std::printf("cannot open a window\n");
        return 3;
    }
    const HWND window = CreateProbeWindow();
    GXOpenDisplay(window, GX_FULLSCREEN);
    auto* const screen = static_cast<std::uint16_t*>(GXBeginDraw());
    if (measureSeconds > 0) {
        DrawPattern(screen, false);
        RecordedPresents().patternComplete = true;
        Measure(window, screen, measureSeconds);
    } else {
        DrawPattern(screen, true);
        RunUntilQuit([screen] { FillHoleAfterFirstPresent(screen); });
    }
    GXEndDraw();
    GXCloseDisplay();
    host::CloseBackend();
    return 0;
}

}  // namespace
}  // namespace zubo::probe

int main(int argc, char** argv) { return zubo::probe::Run(argc, argv); }
