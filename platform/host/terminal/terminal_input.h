#pragma once
// Bytes from a terminal in raw mode turned into device keys, mouse buttons and close requests.
#include <string>
#include <string_view>
#include <vector>

namespace zubo::host {

enum class TerminalEventKind { Key, Close, ButtonDown, ButtonMove, ButtonUp };

struct TerminalEvent {
    TerminalEventKind kind;
    int key = 0;     // Key: the device's virtual key
    int column = 0;  // mouse events: the cell, counted from 0 at the top-left corner
    int row = 0;

    bool operator==(const TerminalEvent&) const = default;
};

class TerminalInputParser {
public:
    // Reads bytes that follow those fed before; a sequence cut off at the end waits for the rest.
    std::vector<TerminalEvent> Feed(std::string_view bytes);
    // Ends a sequence that no more bytes completed: a lone Esc closes, anything else is dropped.
    std::vector<TerminalEvent> Expire();
    // Whether bytes wait for the rest of their sequence (the caller calls Expire after a short while).
    bool HasPending() const { return !pending_.empty(); }

private:
    std::string pending_;
};

}  // namespace zubo::host
