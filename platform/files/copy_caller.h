#pragma once
// A second copy's end of the rendezvous: it reaches the device's first copy without waiting and
// waits for an answer only until a deadline.
#include <chrono>
#include <string>

#include "platform/files/copy_request.h"
#include "platform/files/private_folder.h"
#include "platform/files/unique_fd.h"

namespace zubo::device {

// Connects to the socket called name inside the folder without waiting; invalid when nobody
// listens there, its queue is full (a copy that does not answer), or it is not this user's; errno
// then says which (ENOENT or ECONNREFUSED: nobody listens).
UniqueFd ConnectToFirstCopy(const PrivateFolder& folder, const std::string& name);

// Sends the request and waits until the deadline for the first copy's answer; true once it came.
bool AskFirstCopy(const UniqueFd& connection, const CopyRequest& request, std::chrono::steady_clock::time_point deadline);

}  // namespace zubo::device
