#pragma once
// zuboclock-skin render: the picture the clock shows with a skin folder, drawn by the clock itself.
#include <optional>
#include <string>

#include "tools/zuboclock_skin/command_line.h"

namespace zubo::skins {

struct RenderRequest {
    std::string skinFolder;
    std::string out;                  // .png or .bmp
    std::optional<std::string> time;  // HH:MM:SS; the host's local time when empty
    std::string format = "565";       // the screen's layout, 565 or 555
};

// Runs the clock program beside this one headless on a private device in a new temporary folder
// (its home and XDG folders in there too, so nothing of the user's is read or written), with the
// skin chosen, and moves its first picture to request.out; false with the reason in problem, and
// request.out untouched, when the clock or the move fails.
bool RenderSkin(const RenderRequest& request, std::string* problem);

// render SKIN_DIR OUT [--time HH:MM:SS] [--format 565|555]: 0 when the picture is written, 1 after
// one line on standard error when the clock refuses the skin or the picture cannot be made, 2 for
// a bad time, format or file name.
int RunRenderCommand(const CommandArguments& arguments);

}  // namespace zubo::skins
