#pragma once
// Rows of terminal output read back as cells: each cell's character and the colours it shows.
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zubo::host {

struct TerminalCell {
    std::string glyph;               // one UTF-8 character
    std::optional<std::string> fg;   // "r;g;b" of a true colour, empty for the terminal's default
    std::optional<std::string> bg;

    bool operator==(const TerminalCell&) const = default;

    // The colours a user sees in the cell: the background of a space, the foreground of a full
    // block, both for any other character; "default" for the terminal's own.
    std::set<std::string> Shown() const {
        const std::string back = bg.value_or("default");
        const std::string fore = fg.value_or("default");
        if (glyph == " ") return {back};
        if (glyph == "\u2588") return {fore};
        return {fore, back};
    }
};

// The colours and reverse video in force at a point of the output.
struct TerminalAttributes {
    std::optional<std::string> fg;
    std::optional<std::string> bg;
    bool reverse = false;
};

// The cells of one row of output with SGR colour sequences (true colour, reverse video, resets),
// starting from the attributes given and leaving there those in force at its end: tmux's captures
// set attributes only where they change, also from one line to the next.
inline std::vector<TerminalCell> DecodeRow(const std::string& row, TerminalAttributes& attributes) {
    std::vector<TerminalCell> cells;
    std::optional<std::string>& fg = attributes.fg;
    std::optional<std::string>& bg = attributes.bg;
    bool& reverse = attributes.reverse;
    std::size_t i = 0;
    while (i < row.size()) {
        if (row[i] == '\x1b' && i + 1 < row.size() && row[i + 1] == '[') {
            const std::size_t end = row.find_first_of("ABCDEFGHJKSTfmhl", i + 2);
            if (end == std::string::npos) break;
            if (row[end] == 'm') {
                std::vector<std::string> parts;
                std::string part;
                for (char c : row.substr(i + 2, end - i - 2) + ";") {
                    if (c == ';') {
                        parts.push_back(part.empty() ? "0" : part);
                        part.clear();
                    } else {
                        part += c;
                    }
                }
                for (std::size_t p = 0; p < parts.size(); ++p) {
                    const std::string& code = parts[p];
                    if (code == "0") fg.reset(), bg.reset(), reverse = false;
                    else if (code == "7") reverse = true;
                    else if (code == "27") reverse = false;
                    else if (code == "39") fg.reset();
                    else if (code == "49") bg.reset();
                    else if ((code == "38" || code == "48") && p + 4 < parts.size() && parts[p + 1] == "2") {
                        (code == "38" ? fg : bg) = parts[p + 2] + ";" + parts[p + 3] + ";" + parts[p + 4];
                        p += 4;
                    }
                }
            }
            i = end + 1;
            continue;
        }
        std::size_t length = 1;
        const unsigned char lead = static_cast<unsigned char>(row[i]);
        if (lead >= 0xF0) length = 4;
        else if (lead >= 0xE0) length = 3;
        else if (lead >= 0xC0) length = 2;
        cells.push_back({row.substr(i, length), reverse ? bg : fg, reverse ? fg : bg});
        i += length;
    }
    return cells;
}

inline std::vector<TerminalCell> DecodeRow(const std::string& row) {
    TerminalAttributes attributes;
    return DecodeRow(row, attributes);
}

}  // namespace zubo::host
