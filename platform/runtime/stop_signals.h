#pragma once

namespace zubo::runtime {

// From now on SIGINT, SIGTERM and SIGHUP close the device window the regular way: the handler
// notes the signal and wakes the wait for host events, and the device's idle work sends the close;
// a second one of the same kind ends the process through the handler it had before. One that was
// ignored when the process started (nohup) stays ignored. False when a handler cannot be set.
bool CloseWindowOnStopSignals();

// Holds SIGINT, SIGTERM and SIGHUP back (true) or lets them through (false) on the calling thread;
// threads started meanwhile keep them held for good, so the signals come to the thread that waits
// for host events. One that comes while they are held waits until they are let through.
void HoldStopSignals(bool hold);

// SIGPIPE no longer ends the process: a write to a closed pipe fails with EPIPE instead, and the
// program goes on to end the regular way.
void IgnoreBrokenPipes();

}  // namespace zubo::runtime
