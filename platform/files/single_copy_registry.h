#pragma once
// One copy per device. The first copy on a device folder takes the device (device_lock.h) at its
// first FindWindowW and listens in this user's rendezvous folder (private_folder.h); a later copy
// finds it through FindWindowW, asks it through SetForegroundWindow to raise its window, and waits
// at most one second in all for it. Only processes of the same user can reach one another.

namespace zubo::device {

// Lets FindWindowW and SetForegroundWindow reach the first copy on the current device folder;
// called whenever the device folder is set.
void StartSingleCopyRegistry();

// How many requests to raise a window this process has carried out for other copies.
int RaiseRequestCount();

// What this process found of another copy on its device: none, one it reached, one that answered
// its request, one that did not answer in time (or could not be reached at all), or one that holds
// the device from another meeting folder (started with another XDG_RUNTIME_DIR or TMPDIR).
enum class OtherCopy { None, Found, Answered, Silent, Elsewhere };
OtherCopy OtherCopyOnDevice();

// Asks the copy running on the current device to close the regular way, and waits a while for it
// to end.
enum class CloseOutcome { Closed, NotRunning, NotAnswering, StillRunning, Elsewhere };
CloseOutcome AskRunningCopyToClose();
// Asks the copy running on the current device to move its window to the place; Closed once it
// answered that it did.
CloseOutcome AskRunningCopyToMove(int x, int y);

}  // namespace zubo::device
