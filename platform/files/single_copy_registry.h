#pragma once
// The per-device registry of windows that other processes can see: each window of this process is
// a listening Linux abstract-namespace UNIX socket named from the device folder's canonical path
// and the window's class and title, so it vanishes with its process.
#include <string>

namespace zubo::device {

// The socket name (without the leading NUL of the abstract namespace) of a window with this class
// (compared case-insensitively) and title on the device rooted at canonicalFolder.
std::string WindowRegistryName(const std::string& canonicalFolder, const std::wstring& className,
                               const std::wstring& title);

// Makes the current device folder's windows visible to other processes and lets FindWindowW and
// SetForegroundWindow reach theirs; requests are accepted only from processes of the same user.
void StartSingleCopyRegistry();

// How many requests to raise a window this process has carried out for other processes.
int RaiseRequestCount();

}  // namespace zubo::device
