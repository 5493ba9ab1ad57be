#pragma once
// What the device's message boxes showed.
#include <string>

namespace zubo::device {

struct ShownMessageBox {
    std::string caption;  // UTF-8
    std::string text;     // UTF-8
};

// The last message box shown; both texts empty while none was.
const ShownMessageBox& LastMessageBox();
// The number of message boxes shown since the device started.
int MessageBoxCount();

}  // namespace zubo::device
