#include "platform/runtime/runner.h"

namespace zubo::runtime {

int RunDevice(int, char**) { return 0; }

}  // namespace zubo::runtime
