/*
 * Probes a path by opening it read-only and closing it at once.
 */
#include "framework/support/string_utils.h"
#include "platform/api/stdio.h"

namespace zubo {

bool FileExists(const char* path) {
    FILE* const file = fopen(path, "rb");
    if (!file) return false;
    fclose(file);
    return true;
}

}  // namespace zubo
