#pragma once
// One copy per device. The first copy on a device folder takes the device (device_lock.h) at its
// first FindWindowW and listens in this user's rendezvous folder (private_folder.h); a later copy
// finds it through FindWindowW, asks it through SetForegroundWindow to raise its window, and waits
// at most one second in all for it. Only processes of the same user can reach one another.

namespace zubo::device {

// Lets FindWindowW and SetForegroundWindow reach the first copy on the current device folder;
// called whenever the device folder is set.
void StartSingleCopyRegistry();

// Takes the device or finds the copy that holds it, as the first FindWindowW would (which then
// answers the same); true when another copy holds it. A copy that is closing is waited for, at
// most 5 s, and then this process takes the device.
bool LookForFirstCopy();

// The device is closing: no new caller reaches this copy (they wait for the device instead), and
// those taken in are still answered.
void NoteDeviceClosing();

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
