#pragma once
#include <optional>
#include <string>

namespace zubo::runtime {

struct PreparedDevice {
    std::optional<std::string> folder;  // empty when there is no device folder to run on
    std::string problem;                // one line saying what went wrong; empty when nothing did
};

// The user's device folder, $XDG_DATA_HOME/zuboclock/device (else ~/.local/share/zuboclock/device),
// created when missing and made from the bundled template until its set-up has finished; later
// starts offer it the template's new skins. No folder when there is no home to put it in or it
// cannot be created.
PreparedDevice PrepareDefaultDevice();

// A folder given with --device: an empty one is made a device from the bundled template as the
// user's device folder is (and completed at a later start when that did not finish), and one made
// so is offered the template's new skins; any other folder is left as it is. Returns one line
// saying what could not be copied; empty when nothing went wrong.
std::string PrepareGivenDevice(const std::string& folder);

}  // namespace zubo::runtime
