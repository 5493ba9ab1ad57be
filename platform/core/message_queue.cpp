#include <deque>
#include <optional>

#include "platform/core/device.h"
#include "platform/core/device_object.h"
#include "platform/core/idle_wait.h"
#include "platform/core/idle_work.h"
#include "platform/core/key_state.h"
#include "platform/core/presenter.h"
#include "platform/core/window_manager.h"
#include "platform/host/backend.h"

namespace zubo {

namespace {

struct MessageQueue {
    std::deque<MSG> posted;
    bool quitPending = false;
    int quitCode = 0;
};

MessageQueue& Queue() { return device::CurrentPart<MessageQueue>(device::DevicePart::Messages); }

struct Filter {
    HWND window;
    UINT first;
    UINT last;

    bool Passes(UINT message) const { return (first == 0 && last == 0) || (message >= first && message <= last); }
    bool Accepts(const MSG& message) const { return (!window || message.hwnd == window) && Passes(message.message); }
};

MSG Make(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return MSG{window, message, wParam, lParam, GetTickCount(), POINT{0, 0}};
}

// The first queued message that passes the filter, taken out of the queue when remove is set.
std::optional<MSG> TakePosted(const Filter& filter, bool remove) {
    auto& posted = Queue().posted;
    for (auto it = posted.begin(); it != posted.end(); ++it) {
        if (!filter.Accepts(*it)) continue;
        const MSG message = *it;
        if (remove) posted.erase(it);
        return message;
    }
    return std::nullopt;
}

std::optional<MSG> TakeQuit(const Filter& filter, bool remove) {
    MessageQueue& queue = Queue();
    if (!queue.quitPending || !filter.Passes(WM_QUIT)) return std::nullopt;
    if (remove) queue.quitPending = false;
    return Make(nullptr, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0);
}

// WM_PAINT is never queued: it is made while a visible window needs painting.
std::optional<MSG> FindPaint(const Filter& filter) {
    if (!filter.Passes(WM_PAINT)) return std::nullopt;
    for (HWND window : device::WindowsFrontToBack()) {
        const device::Window& candidate = *device::FindLiveWindow(window);
        if (candidate.visible && candidate.needsPaint && (!filter.window || filter.window == window)) {
            return Make(window, WM_PAINT, 0, 0);
        }
    }
    return std::nullopt;
}

std::optional<MSG> NextMessage(const Filter& filter, bool remove) {
    if (auto message = TakePosted(filter, remove)) return message;
    if (auto message = TakeQuit(filter, remove)) return message;
    return FindPaint(filter);
}

// What the device does while the queue is empty: key changes the program has seen, idle work, the
// screen, then host events. A message that the idle work posted (a stop signal's close) is taken at
// once: the host events are then only looked at, not waited for.
void WaitForHostEvents(const Filter& filter) {
    device::ApplySeenKeyChanges();
    device::RunIdleWork();
    device::PresentIfChanged();
    const bool posted = TakePosted(filter, false) || TakeQuit(filter, false);
    host::PollBackendEvents(posted ? 0 : device::IdleWaitMilliseconds());
}

}  // namespace

BOOL PeekMessageW(MSG* message, HWND window, UINT first, UINT last, UINT remove) {
    if (!message) return FALSE;
    const Filter filter{window, first, last};
    const bool removing = (remove & PM_REMOVE) != 0;
    std::optional<MSG> found = NextMessage(filter, removing);
    if (!found) {
        WaitForHostEvents(filter);
        found = NextMessage(filter, removing);
    }
    if (!found) {
        // The program now runs a frame, in which it sees the keys as they are.
        device::NoteEmptyQueuePoll();
        return FALSE;
    }
    if (removing) device::NoteDeviceActivity();
    *message = *found;
    return TRUE;
}

BOOL GetMessageW(MSG* message, HWND window, UINT first, UINT last) {
    // Waiting for a window that is gone would never end.
    if (!message || (window && !device::FindLiveWindow(window))) return -1;
    const Filter filter{window, first, last};
    std::optional<MSG> found = NextMessage(filter, true);
    while (!found) {
        WaitForHostEvents(filter);
        found = NextMessage(filter, true);
        // A program that waits here polls no keys: their queued changes go on.
        if (!found) device::NoteEmptyQueuePoll();
    }
    device::NoteDeviceActivity();
    *message = *found;
    return message->message == WM_QUIT ? FALSE : TRUE;
}

BOOL TranslateMessage(const MSG* message) {
    return message && (message->message == WM_KEYDOWN || message->message == WM_KEYUP) ? TRUE : FALSE;
}

LRESULT DispatchMessageW(const MSG* message) {
    if (!message || !message->hwnd) return 0;
    return device::SendToWindow(message->hwnd, message->message, message->wParam, message->lParam);
}

void PostQuitMessage(int exitCode) {
    Queue().quitPending = true;
    Queue().quitCode = exitCode;
}

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window && !device::FindLiveWindow(window)) return FALSE;
    Queue().posted.push_back(Make(window, message, wParam, lParam));
    return TRUE;
}

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return device::SendToWindow(window, message, wParam, lParam);
}

namespace device {

void DiscardMessagesFor(HWND window) {
    std::erase_if(Queue().posted, [window](const MSG& message) { return message.hwnd == window; });
}

}  // namespace device

}  // namespace zubo
