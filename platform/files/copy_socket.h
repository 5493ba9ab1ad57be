#pragma once
// The UNIX sockets through which copies of the program on one device meet, inside this user's
// rendezvous folder.
#include <sys/socket.h>
#include <sys/un.h>

#include <string>

#include "platform/files/private_folder.h"

namespace zubo::device {

// The address of the socket called name inside the open folder: its path where that fits, else a
// path through the open folder itself. False when neither fits.
bool SocketAddressIn(const PrivateFolder& folder, const std::string& name, sockaddr_un& address,
                     socklen_t& length);

// Whether the process at the other end of the connected socket runs as this user.
bool PeerIsThisUser(int connection);

}  // namespace zubo::device
