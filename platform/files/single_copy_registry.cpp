#include "platform/files/single_copy_registry.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cwctype>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "platform/core/device.h"
#include "platform/core/handle_table.h"
#include "platform/core/host_input.h"
#include "platform/core/idle_work.h"
#include "platform/core/window_manager.h"
#include "platform/files/device_folder.h"

namespace zubo::device {

namespace {

constexpr char kRaiseRequest[] = "raise";
constexpr int kRequestWaitMs = 100;

class UniqueFd {
public:
    explicit UniqueFd(int fd = -1) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~UniqueFd() {
        if (fd_ >= 0) close(fd_);
    }
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_;
};

struct Registration {
    std::string name;
    UniqueFd listener;
};

// A window of another process, known by the name of its socket.
struct RemoteWindow {
    std::string name;
};

struct Registry {
    std::string canonicalFolder;
    std::map<std::uintptr_t, Registration> windows;
    HandleTable<RemoteWindow> remotes{0x5257};
};

int& RaiseRequests() {
    static int count = 0;
    return count;
}

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : text) hash = (hash ^ c) * 0x100000001b3ull;
    return hash;
}

std::string Hex(std::uint64_t value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = kDigits[value & 15];
    return text;
}

std::string Utf32Bytes(const std::wstring& text) {
    std::string bytes;
    for (wchar_t c : text) bytes.append(reinterpret_cast<const char*>(&c), sizeof c);
    return bytes;
}

socklen_t AbstractAddress(const std::string& name, sockaddr_un& address) {
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    const std::size_t length = std::min(name.size(), sizeof address.sun_path - 1);
    std::memcpy(address.sun_path + 1, name.data(), length);
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
}

UniqueFd Listen(const std::string& name) {
    UniqueFd fd(socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    sockaddr_un address;
    const socklen_t length = AbstractAddress(name, address);
    if (!fd || bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), length) != 0 || listen(fd.get(), 8) != 0) {
        return UniqueFd();
    }
    return fd;
}

UniqueFd Connect(const std::string& name) {
    UniqueFd fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un address;
    const socklen_t length = AbstractAddress(name, address);
    if (!fd || connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), length) != 0) return UniqueFd();
    return fd;
}

bool FromSameUser(int connection) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
}

// Reads one request from a caller of the same user; a probe from FindWindowW sends nothing.
void Serve(int connection) {
    if (!FromSameUser(connection)) return;
    pollfd ready{connection, POLLIN, 0};
    if (poll(&ready, 1, kRequestWaitMs) != 1) return;
    char request[sizeof kRaiseRequest] = {};
    const ssize_t got = recv(connection, request, sizeof request - 1, 0);
    if (got == static_cast<ssize_t>(sizeof kRaiseRequest - 1) && std::strcmp(request, kRaiseRequest) == 0) {
        ++RaiseRequests();
        HostRaise();
    }
}

void RegisterNewWindows(Registry& registry) {
    for (HWND handle : WindowsFrontToBack()) {
        const auto key = reinterpret_cast<std::uintptr_t>(handle);
        if (registry.windows.count(key)) continue;
        const Window* window = FindLiveWindow(handle);
        std::string name = WindowRegistryName(registry.canonicalFolder, window->className, window->title);
        UniqueFd listener = Listen(name);
        registry.windows.emplace(key, Registration{std::move(name), std::move(listener)});
    }
}

void ForgetGoneWindows(Registry& registry) {
    std::erase_if(registry.windows, [](const auto& entry) {
        const Window* window = FindLiveWindow(reinterpret_cast<HWND>(entry.first));
        return !window || window->destroying;
    });
}

// Idle work: keeps the sockets in step with this process's windows and answers waiting requests.
void ServeRegistry() {
    // On virtual time an hour of polls runs in seconds; there a second copy can wait 100 ms of device
    // time for an answer instead of every poll costing system calls.
    constexpr std::uint32_t kServeInterval = 100;
    static std::optional<std::uint32_t> servedAt;
    const std::uint32_t now = Milliseconds();
    if (UsesVirtualTime() && servedAt && now - *servedAt < kServeInterval) return;
    servedAt = now;
    Registry& registry = TheRegistry();
    ForgetGoneWindows(registry);
    RegisterNewWindows(registry);
    for (const auto& [handle, registration] : registry.windows) {
        if (!registration.listener) continue;
        for (;;) {
            const UniqueFd connection(accept4(registration.listener.get(), nullptr, nullptr, SOCK_CLOEXEC));
            if (!connection) break;
            Serve(connection.get());
        }
    }
}

HWND FindRemoteWindow(LPCWSTR className, LPCWSTR windowName) {
    if (!className || !windowName) return nullptr;
    Registry& registry = TheRegistry();
    std::string name = WindowRegistryName(registry.canonicalFolder, className, windowName);
    if (!Connect(name)) return nullptr;
    return reinterpret_cast<HWND>(registry.remotes.Add(std::make_unique<RemoteWindow>(RemoteWindow{std::move(name)})));
}

BOOL RaiseRemoteWindow(HWND window) {
    const RemoteWindow* remote = TheRegistry().remotes.Find(window);
    if (!remote) return FALSE;
    const UniqueFd connection = Connect(remote->name);
    if (!connection) return FALSE;
    const auto length = sizeof kRaiseRequest - 1;
    return send(connection.get(), kRaiseRequest, length, MSG_NOSIGNAL) == static_cast<ssize_t>(length) ? TRUE : FALSE;
}

}  // namespace

std::string WindowRegistryName(const std::string& canonicalFolder, const std::wstring& className,
                               const std::wstring& title) {
    std::wstring lowered = className;
    for (wchar_t& c : lowered) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return "zuboclock-" + Hex(Fnv1a(canonicalFolder)) + "-" + Hex(Fnv1a(Utf32Bytes(lowered) + '\n' + Utf32Bytes(title)));
}

int RaiseRequestCount() { return RaiseRequests(); }

void StartSingleCopyRegistry() {
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(DeviceFolder(), error);
    TheRegistry().canonicalFolder = error ? DeviceFolder() : canonical.string();
    TheRegistry().windows.clear();
    SetRemoteWindowFinder(FindRemoteWindow, RaiseRemoteWindow);
    AddIdleWork(ServeRegistry);
}

}  // namespace zubo::device
