#pragma once
// Plays a parsed script into the running device, one command per empty poll, on device time: only
// waits (a wait, and the 50 ms of a press or a tap) move device time.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/runtime/script.h"

namespace zubo::runtime {

class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<ScriptCommand> commands);

    // Called at each empty poll: ends a wait that is over, then carries out at most one action.
    // Returns false once the script has ended.
    bool Step();
    // Whether the script is in a wait; otherwise its next action is due at once.
    bool Waiting() const { return wait_ != WaitKind::None; }

    // Whether a shot could not be written; the runner then ends with status 1.
    bool ShotFailed() const { return shotFailed_; }
    // Whether the script closed the window.
    bool Closed() const { return closed_; }

private:
    enum class WaitKind { None, Time, Redraw };

    bool WaitIsOver() const;
    void Start(const ScriptCommand& command);
    void StartWait(WaitKind kind, long milliseconds);
    void SetKey(int virtualKey, bool down);
    void Shoot(const std::string& file);

    std::vector<ScriptCommand> commands_;
    std::size_t next_ = 0;
    WaitKind wait_ = WaitKind::None;
    std::uint64_t waitStart_ = 0;
    long waitLength_ = 0;
    std::vector<std::uint16_t> screenAtWait_;
    std::optional<int> keyToRelease_;  // the second half of a press or a tap
    int stylusX_;
    int stylusY_;
    bool shotFailed_ = false;
    bool closed_ = false;
};

// Plays commands from the device's idle work; when they end without closing the window, device
// time follows the host's clock from then on.
void PlayScript(std::vector<ScriptCommand> commands);
// Whether a shot of the script started by PlayScript could not be written.
bool PlayedScriptShotFailed();

}  // namespace zubo::runtime
