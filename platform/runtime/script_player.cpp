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
// How long input waits at most for the program's first picture (a program that never draws).
constexpr long kLongestInputHold = 1000;
constexpr int kStylusKey = 1;

struct PlayerState {
    std::optional<ScriptPlayer> player;
    PlayedScript outcome;  // of the last player, once it ended
};

PlayerState& State() { return device::CurrentPart<PlayerState>(device::DevicePart::ScriptPlayer); }

PlayedScript OutcomeOf(const ScriptPlayer& player, bool unfinished) {
    // A script that closed the window has done all it asked for, whatever it held after that.
    return {player.ShotFailed(), player.Refusal(), unfinished && !player.Closed(), player.Line()};
}

void StepActivePlayer() {
    // A start that found the clock running on its device does not run the script beside it.
    if (device::OtherCopyOnDevice() != device::OtherCopy::None) return;
    PlayerState& state = State();
    ScriptPlayer& player = *state.player;
    if (player.Step()) {
        // A script's waits are measured in device time; polls must keep coming to measure them.
        device::NoteDeviceActivity();
        // The next action takes no device time: the poll that leads to it must not take any either.
        if (player.DueNow()) device::NoteWorkDueNow();
        return;
    }
    device::RemoveIdleWork(StepActivePlayer);
    state.outcome = OutcomeOf(player, false);
    if (!player.Closed() && player.Refusal().empty() && device::UsesVirtualTime()) device::UseVirtualTime(false);
    state.player.reset();
}

bool IsWait(CommandKind kind) { return kind == CommandKind::Wait || kind == CommandKind::WaitRedraw; }

bool IsInput(CommandKind kind) { return kind == CommandKind::Key || kind == CommandKind::Press || kind == CommandKind::Tap; }

// How long a step may wait for a script line yet to come: on virtual time nothing moves the device
// meanwhile, so the wait is the script's own, though short enough for the single-copy listener to
// serve its callers in between (it may stop watching its socket to pace itself); on host time the
// window must go on.
int LineWaitMilliseconds() { return device::UsesVirtualTime() ? 50 : 0; }

}  // namespace

ScriptPlayer::ScriptPlayer(ScriptSource source, bool holdInputUntilDrawn)
    : source_(std::move(source)), stylusX_(device::kScreenWidth / 2), stylusY_(device::kScreenHeight / 2) {
    if (holdInputUntilDrawn) {
        screenAtStart_.assign(device::ScreenPixels(), device::ScreenPixels() + device::kScreenPixels);
        startedAt_ = device::MillisecondsSinceStart();
    }
}

bool ScriptPlayer::Step() {
    lineAwaited_ = false;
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
    return StartNext();
}

// Carries out the next command once its line has come; false when the script has ended.
bool ScriptPlayer::StartNext() {
    switch (source_.Peek(LineWaitMilliseconds())) {
    case ScriptSource::Kind::Pending:
        // On virtual time the wait for the line ended early (a stop signal, a caller): no time passes.
        lineAwaited_ = !device::UsesVirtualTime();
        return true;
    case ScriptSource::Kind::Skipped: return true;
    case ScriptSource::Kind::Ended: return false;
    case ScriptSource::Kind::Refused:
        device::HostClose();
        return false;
    case ScriptSource::Kind::Command: break;
    }
    if (IsInput(source_.Next().kind) && HoldsInput()) {
        lineAwaited_ = true;
        return true;
    }
    const CommandKind kind = source_.Next().kind;
    line_ = source_.Next().line;
    Start(source_.Next());
    source_.Pop();
    // The next frame draws the new time; a wait that follows must begin before that frame, or
    // `time` then `wait redraw` would catch the second after.
    if (kind == CommandKind::Time && source_.Peek(LineWaitMilliseconds()) == ScriptSource::Kind::Command &&
        IsWait(source_.Next().kind)) {
        line_ = source_.Next().line;
        Start(source_.Next());
        source_.Pop();
    }
    return true;
}

// Whether input must still wait for the program's first picture: a program's start-up may wait for
// keys to be let go, and would take a key pressed then for the one that started it.
bool ScriptPlayer::HoldsInput() {
    if (screenAtStart_.empty()) return false;
    const bool drawn = !std::equal(screenAtStart_.begin(), screenAtStart_.end(), device::ScreenPixels());
    if (!drawn && static_cast<long>(device::MillisecondsSinceStart() - startedAt_) < kLongestInputHold) return true;
    screenAtStart_.clear();
    return false;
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

void PlayScript(ScriptSource source, bool holdInputUntilDrawn) {
    PlayerState& state = State();
    state.player.emplace(std::move(source), holdInputUntilDrawn);
    state.outcome = {};
    device::AddIdleWork(StepActivePlayer);
}

void PlayScript(std::vector<ScriptCommand> commands) { PlayScript(ScriptSource(std::move(commands))); }

PlayedScript PlayedScriptOutcome() {
    const PlayerState& state = State();
    return state.player ? OutcomeOf(*state.player, true) : state.outcome;
}

}  // namespace zubo::runtime
