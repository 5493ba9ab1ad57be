#pragma once
// The inside of the game display library: what the presenter and the tests need to know of it.
#include <cstddef>
#include <vector>

#include "platform/api/types.h"

namespace zubo::device {

enum class GxCall { OpenDisplay, CloseDisplay, BeginDraw, EndDraw, GetDisplayProperties, OpenInput, CloseInput, Suspend, Resume };

// True between GXSuspend and GXResume (or the display's closing): the backend keeps the last picture.
bool IsDisplaySuspended();
// True between GXOpenInput and GXCloseInput.
bool IsInputCaptured();

// The library's calls in the order they were made, for tests of their order: the newest, once
// there were more than kKeptGxCalls.
inline constexpr std::size_t kKeptGxCalls = 4096;
const std::vector<GxCall>& RecordedGxCalls();
void ClearRecordedGxCalls();
// The flags of the last GXOpenDisplay; 0 before the first.
DWORD LastOpenDisplayFlags();

}  // namespace zubo::device
