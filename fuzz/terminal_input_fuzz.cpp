// Hostile terminal input through the parser that the terminal backend reads keys and mouse reports
// with, fed whole and in reads of fuzzed sizes, and every mouse report's cell through the
// picture's placement in a terminal of fuzzed size.
//
// Input: the terminal's columns and rows (a byte each), a byte that sets the read sizes, then the
// bytes the terminal sends.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_device.h"
#include "platform/api/keys.h"
#include "platform/core/device.h"
#include "platform/host/terminal/terminal_input.h"
#include "platform/host/terminal/terminal_layout.h"

namespace {

using zubo::fuzz::Require;
using zubo::host::TerminalEvent;
using zubo::host::TerminalEventKind;
using zubo::host::TerminalInputParser;

constexpr std::size_t kHeaderSize = 3;
// Bytes that a parser keeps waiting for the rest of a sequence before it drops them as noise.
constexpr std::size_t kLongestSequence = 64;

bool IsDeviceKey(int key) {
    return key == zubo::VK_RETURN || (key >= zubo::VK_LEFT && key <= zubo::VK_DOWN) ||
           (key >= zubo::VK_APP1 && key <= zubo::VK_APP6);
}

void CheckEvent(const TerminalEvent& event) {
    switch (event.kind) {
        case TerminalEventKind::Key:
            Require(IsDeviceKey(event.key) && event.column == 0 && event.row == 0, "a key is one of the device's");
            break;
        case TerminalEventKind::Close:
            Require(event.key == 0 && event.column == 0 && event.row == 0, "a close carries nothing");
            break;
        default:
            Require(event.key == 0 && event.column >= 0 && event.row >= 0, "a mouse report names a cell");
            break;
    }
}

// A press lands on the picture or nowhere; a drag or release off the picture holds to its edge.
void CheckCell(const zubo::host::PicturePlacement& placement, const TerminalEvent& event) {
    zubo::host::DevicePoint point{};
    if (zubo::host::CellToDevice(placement, event.column, event.row, point)) {
        Require(point.x >= 0 && point.x < zubo::device::kScreenWidth && point.y >= 0 &&
                    point.y < zubo::device::kScreenHeight,
                "a cell on the picture is a device pixel");
    }
    const zubo::host::DevicePoint held = zubo::host::CellToDeviceClamped(placement, event.column, event.row);
    const bool right = event.column >= placement.left + placement.columns;
    const bool below = event.row >= placement.top + placement.rows;
    Require(!right || held.x == zubo::device::kScreenWidth - 1, "a cell right of the picture holds to its right edge");
    Require(!below || held.y == zubo::device::kScreenHeight - 1, "a cell below the picture holds to its bottom edge");
    Require(event.column >= placement.left || held.x == 0, "a cell left of the picture holds to its left edge");
    Require(event.row >= placement.top || held.y == 0, "a cell above the picture holds to its top edge");
}

std::vector<TerminalEvent> FeedWhole(std::string_view bytes) {
    TerminalInputParser parser;
    std::vector<TerminalEvent> events = parser.Feed(bytes);
    for (const TerminalEvent& event : parser.Expire()) events.push_back(event);
    Require(!parser.HasPending(), "nothing waits after the wait expired");
    return events;
}

// Reads of 1 to 8 bytes, the sizes cycling as the pattern byte says.
std::vector<TerminalEvent> FeedInPieces(std::string_view bytes, std::uint8_t pattern) {
    TerminalInputParser parser;
    std::vector<TerminalEvent> events;
    for (std::size_t at = 0, k = 0; at < bytes.size(); ++k) {
        const std::size_t size = 1 + ((pattern >> (k % 3 * 3)) & 7);
        for (const TerminalEvent& event : parser.Feed(bytes.substr(at, size))) events.push_back(event);
        at += size;
    }
    for (const TerminalEvent& event : parser.Expire()) events.push_back(event);
    Require(!parser.HasPending(), "nothing waits after the wait expired");
    return events;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kHeaderSize) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data + kHeaderSize), size - kHeaderSize);
    const std::vector<TerminalEvent> whole = FeedWhole(bytes);
    const std::vector<TerminalEvent> pieces = FeedInPieces(bytes, data[2]);
    // Longer input may hold a sequence cut off for so long that one parser drops it as noise.
    if (bytes.size() <= kLongestSequence) Require(whole == pieces, "reads cut anywhere give the same events");
    const zubo::host::PicturePlacement placement = zubo::host::FitPicture({1 + data[0], 1 + data[1], 8, 16});
    for (const TerminalEvent& event : whole) {
        CheckEvent(event);
        if (event.kind != TerminalEventKind::Key && event.kind != TerminalEventKind::Close) CheckCell(placement, event);
    }
    return 0;
}
