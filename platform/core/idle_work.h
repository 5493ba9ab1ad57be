#pragma once
// Work that runs each time the program polls an empty message queue, before the backend polls for
// host events: the script runner, the single-copy listener, the signal check.

namespace zubo::device {

using IdleWork = void (*)();

// Adds work to every empty poll from now on; adding the same work twice has no effect.
void AddIdleWork(IdleWork work);
void RemoveIdleWork(IdleWork work);
// Runs each piece of idle work once, in the order they were added.
void RunIdleWork();

// Idle work has its next step due at once (a script's next command): the poll now running waits
// for no host event and, on virtual time, passes no device time. Each run of the work clears it.
void NoteWorkDueNow();
bool WorkIsDueNow();

}  // namespace zubo::device
