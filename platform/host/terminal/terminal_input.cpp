#include "platform/host/terminal/terminal_input.h"

#include <charconv>
#include <optional>

#include "platform/api/keys.h"

namespace zubo::host {

namespace {

constexpr char kEscape = '\x1b';
constexpr char kCtrlC = '\x03';
constexpr char kCtrlQ = '\x11';
// A sequence longer than this is noise, not a key: it is dropped rather than kept waiting.
constexpr std::size_t kLongestSequence = 64;

// What one sequence at the start of the input gave: the bytes it used (0 when cut off) and its event.
struct Parsed {
    std::size_t length = 0;
    std::optional<TerminalEvent> event;
};

TerminalEvent Key(int virtualKey) { return {TerminalEventKind::Key, virtualKey}; }
TerminalEvent Close() { return {TerminalEventKind::Close}; }

Parsed ParsePlainByte(char byte) {
    switch (byte) {
        case '\r':
        case '\n':
        case ' ': return {1, Key(VK_RETURN)};
        case 'q':
        case 'Q':
        case kCtrlC:
        case kCtrlQ: return {1, Close()};
        default: break;
    }
    if (byte >= '1' && byte <= '6') return {1, Key(VK_APP1 + (byte - '1'))};
    return {1, std::nullopt};
}

// Arrows (A-D) and F1-F4 (P-S) share their final letters between the CSI and SS3 forms.
std::optional<TerminalEvent> KeyForFinalLetter(char final) {
    switch (final) {
        case 'A': return Key(VK_UP);
        case 'B': return Key(VK_DOWN);
        case 'C': return Key(VK_RIGHT);
        case 'D': return Key(VK_LEFT);
        case 'P':
        case 'Q':
        case 'R':
        case 'S': return Key(VK_APP1 + (final - 'P'));
        default: return std::nullopt;
    }
}

// The vt form of the function keys, ESC [ n ~: 11-15 are F1-F5 and 17 is F6.
std::optional<TerminalEvent> KeyForTildeCode(int code) {
    if (code >= 11 && code <= 15) return Key(VK_APP1 + (code - 11));
    if (code == 17) return Key(VK_APP1 + 5);
    return std::nullopt;
}

// The numbers of a parameter string "a;b;c"; missing ones are 0.
std::vector<int> ParametersOf(std::string_view text) {
    std::vector<int> numbers;
    while (true) {
        const std::size_t end = std::min(text.find(';'), text.size());
        int value = 0;
        std::from_chars(text.data(), text.data() + end, value);
        numbers.push_back(value);
        if (end == text.size()) return numbers;
        text.remove_prefix(end + 1);
    }
}

// A left button press, drag or release from the button code of a mouse report (modifier bits ignored).
std::optional<TerminalEvent> MouseEvent(int buttons, bool released, int column, int row) {
    constexpr int kModifiers = 4 | 8 | 16;
    constexpr int kMotion = 32;
    const int button = buttons & ~kModifiers;
    TerminalEvent event{TerminalEventKind::ButtonDown, 0, column, row};
    if (button == 0) {
        event.kind = released ? TerminalEventKind::ButtonUp : TerminalEventKind::ButtonDown;
    } else if (button == kMotion) {
        event.kind = TerminalEventKind::ButtonMove;
    } else {
        return std::nullopt;
    }
    return event;
}

// SGR mouse mode: ESC [ < b ; x ; y M for a press or drag, m for a release, cells counted from 1.
std::optional<TerminalEvent> ParseSgrMouse(std::string_view parameters, char final) {
    const std::vector<int> numbers = ParametersOf(parameters);
    if (numbers.size() != 3 || numbers[1] < 1 || numbers[2] < 1) return std::nullopt;
    return MouseEvent(numbers[0], final == 'm', numbers[1] - 1, numbers[2] - 1);
}

std::optional<TerminalEvent> InterpretCsi(std::string_view parameters, char final) {
    if (parameters.starts_with('<')) {
        if (final != 'M' && final != 'm') return std::nullopt;
        return ParseSgrMouse(parameters.substr(1), final);
    }
    if (final == '~') return KeyForTildeCode(ParametersOf(parameters)[0]);
    return KeyForFinalLetter(final);
}

// The old mouse form ESC [ M b x y, each byte offset by 32 (release is button 3).
Parsed ParseX10Mouse(std::string_view input) {
    if (input.size() < 6) return {};
    const int buttons = static_cast<unsigned char>(input[3]) - 32;
    const int column = static_cast<unsigned char>(input[4]) - 33;
    const int row = static_cast<unsigned char>(input[5]) - 33;
    if (column < 0 || row < 0) return {6, std::nullopt};
    const bool released = (buttons & 3) == 3 && (buttons & 32) == 0;
    return {6, MouseEvent(released ? 0 : buttons, released, column, row)};
}

// ESC [ parameters final: parameter and intermediate bytes, then one final byte from @ to ~.
Parsed ParseCsi(std::string_view input) {
    if (input.size() < 3) return {};
    if (input[2] == 'M') return ParseX10Mouse(input);
    // The Linux console's F1-F5: ESC [ [ A ... E.
    if (input[2] == '[') {
        if (input.size() < 4) return {};
        const char letter = input[3];
        if (letter >= 'A' && letter <= 'E') return {4, Key(VK_APP1 + (letter - 'A'))};
        return {4, std::nullopt};
    }
    for (std::size_t i = 2; i < input.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(input[i]);
        if (byte >= 0x40 && byte <= 0x7E) return {i + 1, InterpretCsi(input.substr(2, i - 2), static_cast<char>(byte))};
        // Anything but a parameter or intermediate byte breaks the sequence off.
        if (byte < 0x20 || byte > 0x3F) return {i, std::nullopt};
    }
    return {};
}

// ESC O letter: the application-mode arrows, F1-F4 and the keypad's Enter.
Parsed ParseSs3(std::string_view input) {
    if (input.size() < 3) return {};
    if (input[2] == 'M') return {3, Key(VK_RETURN)};
    return {3, KeyForFinalLetter(input[2])};
}

Parsed ParseEscape(std::string_view input) {
    if (input.size() < 2) return {};
    switch (input[1]) {
        case '[': return ParseCsi(input);
        case 'O': return ParseSs3(input);
        // Esc twice: the first one was pressed alone.
        case kEscape: return {1, Close()};
        // Alt with a key: not a key of the device.
        default: return {2, std::nullopt};
    }
}

Parsed ParseOne(std::string_view input) {
    if (input[0] == kEscape) return ParseEscape(input);
    return ParsePlainByte(input[0]);
}

}  // namespace

std::vector<TerminalEvent> TerminalInputParser::Feed(std::string_view bytes) {
    pending_.append(bytes);
    std::vector<TerminalEvent> events;
    std::string_view rest = pending_;
    while (!rest.empty()) {
        const Parsed parsed = ParseOne(rest);
        if (parsed.length == 0) {
            if (rest.size() > kLongestSequence) rest = {};
            break;
        }
        if (parsed.event) events.push_back(*parsed.event);
        rest.remove_prefix(parsed.length);
    }
    pending_ = std::string(rest);
    return events;
}

std::vector<TerminalEvent> TerminalInputParser::Expire() {
    const bool loneEscape = pending_.size() == 1 && pending_[0] == kEscape;
    pending_.clear();
    if (loneEscape) return {Close()};
    return {};
}

}  // namespace zubo::host
