#include "platform/runtime/script_player.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/core/device.h"
#include "platform/core/device_object.h"
#include "platform/core/host_input.h"
#include "platform/core/idle_wait.h"
#include "platform/core/idle_work.h"
#include "platform/files/single_copy_registry.h"
#include "platform/picture/picture_files.h"
#include "platform/time/local_clock.h"

namespace zubo::runtime {

namespace {

constexpr long kPressMilliseconds = 50;
constexpr long kLongestRedrawWait = 5000;
constexpr int kStylusKey = 1;

struct ActiveScript {
    std::optional<ScriptPlayer> player;
    bool shotFailed = false;
};

ActiveScript& State() { return device::CurrentPart<ActiveScript>(device::DevicePart::ScriptPlayer); }

std::optional<ScriptPlayer>& ActivePlayer() { return State().player; }

bool& ActiveShotFailed() { return State().shotFailed; }

void StepActivePlayer() {
    // A start that found the clock running on its device does not run the script beside it.
    if (device::OtherCopyOnDevice() != device::OtherCopy::None) return;
    ScriptPlayer& player = *ActivePlayer();
    if (player.Step()) {
        // A script's waits are measured in device time; polls must keep coming to measure them.
        device::NoteDeviceActivity();
        // The next action takes no device time: the poll that leads to it must not take any either.
        if (!player.Waiting()) device::NoteWorkDueNow();
        return;
    }
    device::RemoveIdleWork(StepActivePlayer);
    ActiveShotFailed() = player.ShotFailed();
    if (!player.Closed() && device::UsesVirtualTime()) device::UseVirtualTime(false);
    ActivePlayer().reset();
}

bool IsWait(CommandKind kind) { return kind == CommandKind::Wait || kind == CommandKind::WaitRedraw; }

}  // namespace

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands)
    : commands_(std::move(commands)), stylusX_(device::kScreenWidth / 2), stylusY_(device::kScreenHeight / 2) {}

bool ScriptPlayer::Step() {
    if (wait_ != WaitKind::None) {
        if (!WaitIsOver()) return true;
        wait_ = WaitKind::None;
        screenAtWait_.clear();
    }
    if (keyToRelease_) {
        SetKey(*keyToRelease_, false);
        keyToRelease_.reset();
        return true;
    }
    if (next_ == commands_.size()) return false;
    const CommandKind kind = commands_[next_].kind;
    Start(commands_[next_++]);
    // The next frame draws the new time; a wait that follows must begin before that frame, or
    // `time` then `wait redraw` would catch the second after.
    if (kind == CommandKind::Time && next_ < commands_.size() && IsWait(commands_[next_].kind)) {
        Start(commands_[next_++]);
    }
    return true;
}

bool ScriptPlayer::WaitIsOver() const {
    const auto waited = static_cast<long>(device::MillisecondsSinceStart() - waitStart_);
    if (wait_ == WaitKind::Time) return waited >= waitLength_;
    const std::uint16_t* screen = device::ScreenPixels();
    return waited >= waitLength_ || !std::equal(screenAtWait_.begin(), screenAtWait_.end(), screen);
}

void ScriptPlayer::Start(const ScriptCommand& command) {
    switch (command.kind) {
    case CommandKind::Wait: StartWait(WaitKind::Time, command.milliseconds); break;
    case CommandKind::WaitRedraw: StartWait(WaitKind::Redraw, kLongestRedrawWait); break;
    case CommandKind::Key: SetKey(command.virtualKey, command.down); break;
    case CommandKind::Press:
        SetKey(command.virtualKey, true);
        keyToRelease_ = command.virtualKey;
        StartWait(WaitKind::Time, kPressMilliseconds);
        break;
    case CommandKind::Tap:
        stylusX_ = command.x;
        stylusY_ = command.y;
        SetKey(kStylusKey, true);
        keyToRelease_ = kStylusKey;
        StartWait(WaitKind::Time, kPressMilliseconds);
        break;
    case CommandKind::Focus: device::HostFocus(command.down); break;
    case CommandKind::Time: device::SetLocalSecondOfDay(command.secondOfDay); break;
    case CommandKind::Shot: Shoot(command.file); break;
    case CommandKind::Close:
        closed_ = true;
        device::HostClose();
        break;
    }
}

void ScriptPlayer::StartWait(WaitKind kind, long milliseconds) {
    wait_ = kind;
    waitStart_ = device::MillisecondsSinceStart();
    waitLength_ = milliseconds;
    if (kind == WaitKind::Redraw) screenAtWait_.assign(device::ScreenPixels(), device::ScreenPixels() + device::kScreenPixels);
}

// The stylus goes down and up where it last touched the screen (the centre at first).
void ScriptPlayer::SetKey(int virtualKey, bool down) {
    if (virtualKey != kStylusKey) {
        device::HostKey(virtualKey, down);
    } else if (down) {
        device::HostStylusDown(stylusX_, stylusY_);
    } else {
        device::HostStylusUp(stylusX_, stylusY_);
    }
}

void ScriptPlayer::Shoot(const std::string& file) {
    if (picture::WriteScreenshot(file, device::ScreenPixels(), device::CurrentSettings().format)) return;
    std::fprintf(stderr, "zuboclock: cannot write %s: %s\n", file.c_str(), std::strerror(errno));
    shotFailed_ = true;
}

void PlayScript(std::vector<ScriptCommand> commands) {
    ActivePlayer().emplace(std::move(commands));
    ActiveShotFailed() = false;
    device::AddIdleWork(StepActivePlayer);
}

bool PlayedScriptShotFailed() { return ActivePlayer() ? ActivePlayer()->ShotFailed() : ActiveShotFailed(); }

}  // namespace zubo::runtime
