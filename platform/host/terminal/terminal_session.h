#pragma once
// The clock in a terminal: its modes, the picture of the screen, and the keys and mouse clicks
// read from it, from the backend's open() to its close().
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/terminal/terminal_input.h"
#include "platform/host/terminal/terminal_key_holds.h"
#include "platform/host/terminal/terminal_layout.h"
#include "platform/host/terminal/terminal_modes.h"
#include "platform/host/terminal/terminal_picture.h"
#include "platform/host/terminal/terminal_stylus.h"

namespace zubo::host {

class TerminalSession {
public:
    // Takes over the terminal: input from inputFd, output to outputFd, its kind named by the
    // environment; null when inputFd is no terminal or chafa cannot draw for it.
    [[nodiscard]] static std::unique_ptr<TerminalSession> Start(int inputFd, int outputFd, char** environment);

    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;
    ~TerminalSession();

    // Draws the screen memory, writing only the cells that changed.
    void Present(const std::uint16_t* screen);
    // Waits up to timeoutMs for input, turns it into device input, and follows a resize.
    void Poll(int timeoutMs);
    // Shows a message on the bottom row until a key is pressed, then the picture again.
    void ShowMessage(const char* caption, const char* text);

private:
    TerminalSession(int inputFd, int outputFd, std::unique_ptr<TerminalModes> modes,
                    std::unique_ptr<TerminalPicture> picture);

    void Measure();
    void Redraw();
    void Draw();
    int WaitLimit(int timeoutMs, std::uint32_t now) const;
    bool WaitForInput(int timeoutMs);
    void ReadInput();
    void Handle(const TerminalEvent& event);
    void HandleButton(const TerminalEvent& event);
    void Write(const std::string& bytes) const;

    int inputFd_;
    int outputFd_;
    std::unique_ptr<TerminalModes> modes_;
    std::unique_ptr<TerminalPicture> picture_;
    TerminalInputParser parser_;
    std::uint32_t lastInputAt_ = 0;
    TerminalKeyHolds keys_;
    TerminalSize size_{80, 24, 8, 16};
    PicturePlacement placement_{0, 0, 1, 1};
    std::vector<std::uint16_t> screen_;
    TerminalStylus stylus_;
};

}  // namespace zubo::host
