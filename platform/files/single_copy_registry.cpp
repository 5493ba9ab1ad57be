#include "platform/files/single_copy_registry.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/core/device_object.h"
#include "platform/core/handle_table.h"
#include "platform/core/host_input.h"
#include "platform/core/host_wake.h"
#include "platform/core/idle_wait.h"
#include "platform/core/idle_work.h"
#include "platform/core/window_manager.h"
#include "platform/files/copy_caller.h"
#include "platform/files/copy_listener.h"
#include "platform/files/device_folder.h"
#include "platform/files/device_lock.h"
#include "platform/files/private_folder.h"

namespace zubo::device {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kLongestWaitForFirstCopy = std::chrono::milliseconds(1000);
constexpr auto kRetryEvery = std::chrono::milliseconds(10);
constexpr auto kLongestWaitForClose = std::chrono::seconds(5);

// The device's first copy as another process sees it.
struct FirstCopy {
    UniqueFd connection;
    bool elsewhere = false;  // it holds the device from another meeting folder, out of reach
};

struct Registry {
    std::string deviceFolder;
    std::string identity;
    PrivateFolder rendezvous;
    // Declared before the listener, so that the socket's name is gone before the device is let go.
    DeviceLock device;
    std::unique_ptr<CopyListener> listener;
    HandleTable<FirstCopy> firstCopies{0x5257};
    std::uintptr_t found = 0;
    OtherCopy otherCopy = OtherCopy::None;
    std::optional<Clock::time_point> waitEnds;
};

struct SingleCopy {
    int raiseRequests = 0;
    std::unique_ptr<Registry> registry = std::make_unique<Registry>();
    Clock::time_point servedAt;
};

SingleCopy& State() { return CurrentPart<SingleCopy>(DevicePart::SingleCopy); }

int& RaiseRequests() { return State().raiseRequests; }

std::unique_ptr<Registry>& TheRegistrySlot() { return State().registry; }

Registry& TheRegistry() { return *TheRegistrySlot(); }

std::string SocketName(const Registry& registry) { return registry.identity + ".sock"; }

// The end of this process's one second of waiting for the first copy, which the first wait starts.
Clock::time_point WaitEnds(Registry& registry) {
    if (!registry.waitEnds) registry.waitEnds = Clock::now() + kLongestWaitForFirstCopy;
    return *registry.waitEnds;
}

// This user's rendezvous folder, looked up afresh while there is none.
void PrepareMeeting(Registry& registry) {
    if (!registry.rendezvous) registry.rendezvous = OpenRendezvousFolder();
}

DeviceLock TryTakeDevice(const Registry& registry) {
    return TakeDeviceLock(DeviceRoot(), registry.rendezvous, registry.identity);
}

bool DeviceIsHeld(DeviceLockState state) {
    return state == DeviceLockState::Held || state == DeviceLockState::HeldElsewhere;
}

void CarryOut(const CopyRequest& request) {
    switch (request.kind) {
    case CopyRequestKind::Raise:
        ++RaiseRequests();
        HostRaise();
        break;
    case CopyRequestKind::Close: HostClose(); break;
    case CopyRequestKind::Move: HostMoveWindow(request.x, request.y); break;
    }
}

// Idle work of the first copy: serves the callers waiting on its socket.
void ServeCallers() {
    // At most every 10 ms of host time, which a caller's second leaves room for: on virtual time
    // polls come by the million, and no flood of callers may cost each of them system calls.
    constexpr auto kServeInterval = std::chrono::milliseconds(10);
    Clock::time_point& servedAt = State().servedAt;
    CopyListener* const listener = TheRegistry().listener.get();
    if (!listener) return;
    const Clock::time_point now = Clock::now();
    if (now - servedAt < kServeInterval) {
        // Not yet: a socket watched meanwhile would end every wait at once until then.
        WatchInHostWaits(-1);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(kServeInterval - (now - servedAt));
        LimitIdleWait(std::max(1, static_cast<int>(left.count())));
        return;
    }
    servedAt = now;
    LimitIdleWait(0);
    // Callers queued behind those just taken in, or yet to send their request, are served at the
    // brisk pace of an active device; otherwise a new caller ends the wait for host events.
    const bool busy = listener->Serve(CarryOut) || listener->HasWaitingCallers();
    if (busy) NoteDeviceActivity();
    WatchInHostWaits(busy ? -1 : listener->Socket());
}

void BecomeFirstCopy(Registry& registry, DeviceLock device) {
    registry.device = std::move(device);
    if (!registry.rendezvous || registry.identity.empty()) return;
    registry.listener = CopyListener::Open(registry.rendezvous, SocketName(registry));
    if (!registry.listener) return;
    WatchInHostWaits(registry.listener->Socket());
    AddIdleWork(ServeCallers);
}

HWND Found(Registry& registry, UniqueFd connection, bool elsewhere = false) {
    registry.otherCopy = elsewhere ? OtherCopy::Elsewhere : connection ? OtherCopy::Found : OtherCopy::Silent;
    registry.found = registry.firstCopies.Add(std::make_unique<FirstCopy>(FirstCopy{std::move(connection), elsewhere}));
    return reinterpret_cast<HWND>(registry.found);
}

// Whether a failed connection found nobody listening: a holder that is closing (or about to
// listen), rather than one whose queue is full.
bool NobodyListens() { return errno == ENOENT || errno == ECONNREFUSED; }

// FindWindowW's look beyond this process: taking the device makes this process the first copy,
// which no other copy's window is in front of; else the holder is the first copy.
HWND FindFirstCopy(LPCWSTR, LPCWSTR) {
    Registry& registry = TheRegistry();
    if (registry.device.state == DeviceLockState::Taken) return nullptr;
    if (registry.firstCopies.Find(registry.found)) return reinterpret_cast<HWND>(registry.found);
    PrepareMeeting(registry);
    const Clock::time_point waitEnds = WaitEnds(registry);
    const Clock::time_point closeEnds = Clock::now() + kLongestWaitForClose;
    for (;;) {
        DeviceLock device = TryTakeDevice(registry);
        if (device.state == DeviceLockState::Taken) {
            BecomeFirstCopy(registry, std::move(device));
            return nullptr;
        }
        // Without a lock nothing tells copies apart, and refusing to run would help nobody.
        if (device.state == DeviceLockState::Unusable) return nullptr;
        if (device.state == DeviceLockState::HeldElsewhere) return Found(registry, UniqueFd(), true);
        UniqueFd connection = ConnectToFirstCopy(registry.rendezvous, SocketName(registry));
        // A holder that no longer listens is closing: the device is free once its last save is done.
        const Clock::time_point deadline = !connection && NobodyListens() ? closeEnds : waitEnds;
        if (connection) {
            // Its second to answer begins now, however long a closing copy took to go before it.
            if (Clock::now() >= waitEnds) registry.waitEnds = Clock::now() + kLongestWaitForFirstCopy;
            return Found(registry, std::move(connection));
        }
        if (!registry.rendezvous || Clock::now() >= deadline) return Found(registry, UniqueFd());
        // The holder is about to listen, or its queue is full, or it is closing: look again.
        std::this_thread::sleep_for(kRetryEvery);
    }
}

BOOL RaiseFirstCopy(HWND window) {
    Registry& registry = TheRegistry();
    FirstCopy* copy = registry.firstCopies.Find(window);
    if (!copy || copy->elsewhere) return FALSE;
    if (!copy->connection) copy->connection = ConnectToFirstCopy(registry.rendezvous, SocketName(registry));
    const bool answered = AskFirstCopy(copy->connection, CopyRequest{CopyRequestKind::Raise}, WaitEnds(registry));
    // The first copy serves one request a connection.
    copy->connection = UniqueFd();
    registry.otherCopy = answered ? OtherCopy::Answered : OtherCopy::Silent;
    return answered ? TRUE : FALSE;
}

// Waits until the first copy let go of the device; false when it still holds it at the deadline.
bool WaitUntilDeviceIsFree(const Registry& registry) {
    const Clock::time_point deadline = Clock::now() + kLongestWaitForClose;
    while (DeviceIsHeld(TryTakeDevice(registry).state)) {
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(kRetryEvery);
    }
    return true;
}

// Sends the request to the copy running on the current device; for a close, waits a while for it to end.
CloseOutcome AskRunningCopy(const CopyRequest& request) {
    Registry& registry = TheRegistry();
    PrepareMeeting(registry);
    const Clock::time_point waitEnds = Clock::now() + kLongestWaitForFirstCopy;
    for (;;) {
        // A lock this process can take (and lets go of again at once) means nobody runs.
        const DeviceLockState state = TryTakeDevice(registry).state;
        if (state == DeviceLockState::HeldElsewhere) return CloseOutcome::Elsewhere;
        if (state != DeviceLockState::Held) return CloseOutcome::NotRunning;
        const UniqueFd connection = ConnectToFirstCopy(registry.rendezvous, SocketName(registry));
        if (connection) {
            if (!AskFirstCopy(connection, request, waitEnds)) return CloseOutcome::NotAnswering;
            if (request.kind != CopyRequestKind::Close) return CloseOutcome::Closed;
            return WaitUntilDeviceIsFree(registry) ? CloseOutcome::Closed : CloseOutcome::StillRunning;
        }
        // Already closing: it needs no asking, only the time to finish.
        if (registry.rendezvous && NobodyListens()) {
            return WaitUntilDeviceIsFree(registry) ? CloseOutcome::Closed : CloseOutcome::StillRunning;
        }
        if (!registry.rendezvous || Clock::now() >= waitEnds) return CloseOutcome::NotAnswering;
        std::this_thread::sleep_for(kRetryEvery);
    }
}

}  // namespace

void StartSingleCopyRegistry() {
    std::unique_ptr<Registry>& registry = TheRegistrySlot();
    if (registry->deviceFolder != DeviceFolder() || registry->identity != DeviceIdentity()) {
        // A new device: what this process held of the old one goes.
        RemoveIdleWork(ServeCallers);
        WatchInHostWaits(-1);
        LimitIdleWait(0);
        registry = std::make_unique<Registry>();
        registry->deviceFolder = DeviceFolder();
    }
    registry->identity = DeviceIdentity();
    SetRemoteWindowFinder(FindFirstCopy, RaiseFirstCopy);
}

int RaiseRequestCount() { return RaiseRequests(); }

bool LookForFirstCopy() { return FindFirstCopy(nullptr, nullptr) != nullptr; }

void NoteDeviceClosing() {
    if (CopyListener* const listener = TheRegistry().listener.get()) listener->StopTakingCallers();
}

OtherCopy OtherCopyOnDevice() { return TheRegistry().otherCopy; }

CloseOutcome AskRunningCopyToClose() { return AskRunningCopy(CopyRequest{CopyRequestKind::Close}); }

CloseOutcome AskRunningCopyToMove(int x, int y) { return AskRunningCopy(CopyRequest{CopyRequestKind::Move, x, y}); }

}  // namespace zubo::device
