/*
 * Walks the output once, byte by byte, keeping a cursor and the current attributes. Escape
 * sequences move the cursor, blank the grid or update the attributes, while other bytes become
 * cells written at the cursor.
 */
#pragma once
// What a terminal shows after a program's output: the cells of its alternate screen as the output
// left them when it went back to the main screen, for cursor moves, clears and SGR colours.
#include <string>
#include <vector>

#include "tests/platform/host/terminal/terminal_cells.h"

namespace zubo::host {

using TerminalGrid = std::vector<std::vector<TerminalCell>>;

// Neither size may be negative, since both are cast to unsigned vector sizes.
inline TerminalGrid ReplayTerminal(const std::string& output, int columns, int rows) {
    const TerminalCell blank{" ", std::nullopt, std::nullopt};
    TerminalGrid grid(static_cast<std::size_t>(rows), std::vector<TerminalCell>(static_cast<std::size_t>(columns), blank));
    TerminalAttributes attributes;
    int row = 0;
    int column = 0;
    std::size_t i = 0;
    while (i < output.size()) {
        if (output[i] == '\x1b' && i + 1 < output.size() && output[i + 1] == '[') {
            std::size_t end = i + 2;
            while (end < output.size() && (output[end] < 0x40 || output[end] > 0x7E)) ++end;
            // A sequence cut off at the end of the output stops the replay, and the cells written
            // so far are returned.
            if (end == output.size()) break;
            const std::string parameters = output.substr(i + 2, end - i - 2);
            const char final = output[end];
            if (final == 'l' && parameters == "?1049") break;  // back to the main screen
            if (final == 'H') {
                const std::size_t semicolon = parameters.find(';');
                // Positions in the sequence count from one, so "3;5" gives row 2 and column 4.
                row = semicolon == std::string::npos ? 0 : std::stoi(parameters.substr(0, semicolon)) - 1;
                column = semicolon == std::string::npos ? 0 : std::stoi(parameters.substr(semicolon + 1)) - 1;
            } else if (final == 'J' && parameters == "2") {
                // The cursor and the current attributes stay as they are.
                for (auto& line : grid) line.assign(line.size(), blank);
            } else if (final == 'm') {
                // The returned cells are dropped; the call is made for its effect on the
                // attributes passed to later glyphs.
                DecodeRow(output.substr(i, end - i + 1), attributes);
            }
            i = end + 1;
            continue;
        }
        // The lead byte gives the UTF-8 length: 0xE2 passes the first two tests, so 1 + 1 + 1 + 0
        // = 3 bytes.
        const std::vector<TerminalCell> cells = DecodeRow(output.substr(i, 1 + (static_cast<unsigned char>(output[i]) >= 0xC0) +
                                                                               (static_cast<unsigned char>(output[i]) >= 0xE0) +
                                                                               (static_cast<unsigned char>(output[i]) >= 0xF0)),
                                                          attributes);
        for (const TerminalCell& cell : cells) {
            if (row >= 0 && row < rows && column >= 0 && column < columns) {
                grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = cell;
            }
            // The column advances even outside the grid, so overlong text is cut off rather than
            // wrapped.
            ++column;
        }
        i += cells.empty() ? 1 : cells.front().glyph.size();
    }
    return grid;
}

}  // namespace zubo::host
