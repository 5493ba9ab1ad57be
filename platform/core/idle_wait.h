#pragma once
// How long an empty poll may wait for a host event.

namespace zubo::device {

// Something happened on the device (a message was taken, a script acted, a caller knocked): the
// next polls stay brisk.
void NoteDeviceActivity();
// The screen was presented: activity, unless it is the redraw that follows a wait for the next
// second (a ticking clock's), after which the device waits for the next second straight away.
void NotePresent();

// 0 with --busy, while idle work is due at once, and while key changes wait in their queue.
// Otherwise up to 10 ms while the device is active; once it has been quiet for 20 ms (longer than
// the 16 ms between presents), or after a second's redraw, until just after the next second of
// local time, when a clock has something to draw.
// A host event ends any wait at once.
int IdleWaitMilliseconds();

// From now on no wait lasts longer than this (0: no limit), so that requests of other copies of
// the program are answered in time.
void LimitIdleWait(int milliseconds);

}  // namespace zubo::device
