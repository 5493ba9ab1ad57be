#pragma once
// The device's key state behind GetAsyncKeyState, fed by host input. A host may press and release a
// key faster than the program polls, so changes wait in a short queue per key: each change is
// applied only once the program has seen the state before it, through a GetAsyncKeyState call or a
// poll of the message queue that found nothing (after which the program runs a frame). So every
// press is seen, and each of several quick presses counts.

namespace zubo::device {

// Queues a change of the key as the host reports it; false when it changes nothing (the host
// already holds the key so) or when the queue is full (the press is dropped, with its release).
bool QueueKeyChange(int virtualKey, bool down);
// The key as the host last reported it, queued changes included.
bool IsKeyHeldByHost(int virtualKey);
// Applies, for every key whose state the program has seen, the next queued change.
void ApplySeenKeyChanges();
// The program polled the message queue and found it empty: what it was shown counts as seen.
void NoteEmptyQueuePoll();
// Whether changes wait in a queue (then the device should not wait long for host events).
bool KeyChangesPending();

}  // namespace zubo::device
