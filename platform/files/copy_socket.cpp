/*
 * Builds the address of a named socket in the private folder and checks by user id who is at the
 * other end of a connection.
 */
#include "platform/files/copy_socket.h"

#include <unistd.h>

#include <cstddef>
#include <cstring>

namespace zubo::device {

bool SocketAddressIn(const PrivateFolder& folder, const std::string& name, sockaddr_un& address,
                     socklen_t& length) {
    std::string path = folder.path + "/" + name;
    // A deep temporary folder can make the path longer than a socket address holds.
    if (path.size() >= sizeof address.sun_path) path = "/proc/self/fd/" + std::to_string(folder.fd.get()) + "/" + name;
    // Equal length is refused as well, because the copy below needs one more byte for the
    // terminating NUL.
    if (path.size() >= sizeof address.sun_path) return false;
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1);
    return true;
}

bool PeerIsThisUser(int connection) {
    ucred peer{};
    socklen_t size = sizeof peer;
    // The kernel supplies these credentials, so the answer does not rest on anything the peer
    // sends.
    return getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
           peer.uid == geteuid();
}

}  // namespace zubo::device
