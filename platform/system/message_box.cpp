#include "platform/system/message_box.h"

#include "platform/api/system.h"
#include "platform/core/device_object.h"
#include "platform/host/backend.h"
#include "platform/system/utf8_text.h"

namespace zubo {

namespace {

struct MessageBoxLog {
    device::ShownMessageBox last;
    int count = 0;
};

MessageBoxLog& Log() { return device::CurrentPart<MessageBoxLog>(device::DevicePart::MessageBoxes); }

}  // namespace

// Every box has the one button OK, so its answer is always IDOK.
int MessageBoxW(HWND, LPCWSTR text, LPCWSTR caption, UINT) {
    MessageBoxLog& log = Log();
    log.last = device::ShownMessageBox{device::Utf8Text(caption), device::Utf8Text(text)};
    ++log.count;
    host::ShowHostMessageBox(log.last.caption.c_str(), log.last.text.c_str());
    return IDOK;
}

}  // namespace zubo

namespace zubo::device {

const ShownMessageBox& LastMessageBox() { return Log().last; }

int MessageBoxCount() { return Log().count; }

}  // namespace zubo::device
