#include "platform/runtime/runner.h"

int main(int argc, char** argv) { return zubo::runtime::RunDevice(argc, argv); }
