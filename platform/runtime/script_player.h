#pragma once
// Plays a script into the running device, one command per empty poll, on device time: only waits
// (a wait, and the 50 ms of a press or a tap) move device time.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/script.h"
#include "platform/runtime/script_source.h"

namespace zubo::runtime {

class ScriptPlayer {
public:
    // holdInputUntilDrawn: keys, presses and taps wait until the program has changed the screen
    // (at most 1 s of device time), so that a start-up that waits for keys to be let go does not
    // take them for its own.
    explicit ScriptPlayer(ScriptSource source, bool holdInputUntilDrawn = false);

    // Called at each empty poll: ends a wait that is over, then carries out at most one action.
    // Returns false once the script has ended.
    bool Step();
    // Whether the script's next step is due at once (neither a wait nor a line yet to come).
    bool DueNow() const { return wait_ == WaitKind::None && !lineAwaited_; }

    // Whether a shot could not be written; the runner then ends with status 1.
    bool ShotFailed() const { return shotFailed_; }
    // Whether the script closed the window.
    bool Closed() const { return closed_; }
    // What was wrong with a line met while playing (the window was then closed); empty otherwise.
    const std::string& Refusal() const { return source_.Refusal(); }
    // The line of the command carried out last; 0 before the first.
    int Line() const { return line_; }

private:
    enum class WaitKind { None, Time, Redraw };

    bool HoldsInput();
    bool WaitIsOver() const;
    bool StartNext();
    void Start(const ScriptCommand& command);
    void StartWait(WaitKind kind, long milliseconds);
    void SetKey(int virtualKey, bool down);
    void Shoot(const std::string& file);

    ScriptSource source_;
    std::vector<std::uint16_t> screenAtStart_;  // while input waits for the first picture
    std::uint64_t startedAt_ = 0;
    WaitKind wait_ = WaitKind::None;
    bool lineAwaited_ = false;
    std::uint64_t waitStart_ = 0;
    long waitLength_ = 0;
    std::vector<std::uint16_t> screenAtWait_;
    std::optional<int> keyToRelease_;  // the second half of a press or a tap
    int stylusX_;
    int stylusY_;
    int line_ = 0;
    bool shotFailed_ = false;
    bool closed_ = false;
};

// Plays the script from the device's idle work; when it ends without closing the window, device
// time follows the host's clock from then on.
void PlayScript(ScriptSource source, bool holdInputUntilDrawn = false);
void PlayScript(std::vector<ScriptCommand> commands);

// How the script started by PlayScript went, once the program has ended.
struct PlayedScript {
    bool shotFailed = false;
    std::string refusal;   // a bad line met while playing
    bool unfinished = false;  // the script had commands left or was in one
    int line = 0;          // the line of the command carried out last
};
PlayedScript PlayedScriptOutcome();

}  // namespace zubo::runtime
