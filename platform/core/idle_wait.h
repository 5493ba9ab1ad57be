#pragma once
// How long an empty poll may wait for a host event.

namespace zubo::device {

// Something happened on the device (a message was taken, the screen was presented, a script
// acted): the next polls stay brisk.
void NoteDeviceActivity();

// 0 with --busy, while idle work is due at once, and while key changes wait in their queue.
// Otherwise up to 10 ms while the device is active; once it has been quiet for 20 ms (longer than
// the 16 ms between presents), until just after the next second of local time, when a clock has
// something to draw.
// A host event ends any wait at once.
int IdleWaitMilliseconds();

// From now on no wait lasts longer than this (0: no limit), so that requests of other copies of
// the program are answered in time.
void LimitIdleWait(int milliseconds);

}  // namespace zubo::device
