#include "platform/core/key_state.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/api/keys.h"
#include "platform/core/device.h"
#include "platform/core/device_object.h"

namespace zubo::device {

namespace {

constexpr int kKeyCount = 256;
// Room for sixteen presses with their releases; a host that outruns that is dropped.
constexpr int kMostPendingChanges = 32;

struct Key {
    bool down = false;           // what GetAsyncKeyState answers
    // A GetAsyncKeyState call answered with it; a state that no host change made counts as seen.
    bool seen = true;
    std::uint32_t shownAt = 0;   // the count of empty queue polls when it was applied
    std::uint8_t pending = 0;    // queued changes; each one flips the state
};

struct KeyBoard {
    std::array<Key, kKeyCount> keys{};
    std::uint32_t emptyPolls = 0;
    int pendingTotal = 0;
};

KeyBoard& Board() { return CurrentPart<KeyBoard>(DevicePart::Keys); }

Key* Find(int virtualKey) {
    if (virtualKey < 0 || virtualKey >= kKeyCount) return nullptr;
    return &Board().keys[static_cast<std::size_t>(virtualKey)];
}

bool Target(const Key& key) { return key.down != (key.pending % 2 == 1); }

bool IsSeen(const KeyBoard& board, const Key& key) { return key.seen || key.shownAt != board.emptyPolls; }

// Applies the key's next queued change, if the program has seen the state before it.
void ApplyNextIfSeen(KeyBoard& board, Key& key) {
    if (key.pending == 0 || !IsSeen(board, key)) return;
    key.down = !key.down;
    key.seen = false;
    key.shownAt = board.emptyPolls;
    --key.pending;
    --board.pendingTotal;
}

}  // namespace

bool QueueKeyChange(int virtualKey, bool down) {
    Key* const key = Find(virtualKey);
    if (!key || Target(*key) == down) return false;
    // A press is queued only with room for its release, so that no key stays down for good.
    if (key->pending + (down ? 2 : 1) > kMostPendingChanges) return false;
    ++key->pending;
    KeyBoard& board = Board();
    ++board.pendingTotal;
    ApplyNextIfSeen(board, *key);
    return true;
}

bool IsKeyHeldByHost(int virtualKey) {
    const Key* const key = Find(virtualKey);
    return key && Target(*key);
}

void ApplySeenKeyChanges() {
    KeyBoard& board = Board();
    if (board.pendingTotal == 0) return;
    for (Key& key : board.keys) ApplyNextIfSeen(board, key);
}

void NoteEmptyQueuePoll() { ++Board().emptyPolls; }

bool KeyChangesPending() { return Board().pendingTotal > 0; }

void SetKeyDown(int virtualKey, bool down) {
    Key* const key = Find(virtualKey);
    if (!key) return;
    Board().pendingTotal -= key->pending;
    *key = Key{down, true, Board().emptyPolls, 0};
}

bool IsKeyDown(int virtualKey) {
    const Key* const key = Find(virtualKey);
    return key && key->down;
}

}  // namespace zubo::device

namespace zubo {

short GetAsyncKeyState(int virtualKey) {
    device::Key* const key = device::Find(virtualKey);
    if (!key) return 0;
    key->seen = true;
    return key->down ? static_cast<short>(0x8000) : 0;
}

}  // namespace zubo
