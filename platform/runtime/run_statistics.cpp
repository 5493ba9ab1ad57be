#include "platform/runtime/run_statistics.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/files/single_copy_registry.h"
#include "platform/sound/sound_statistics.h"

namespace zubo::runtime {

namespace {

std::string& StatisticsFile() {
    static std::string file;
    return file;
}

void WriteRunStatistics() {
    std::FILE* out = std::fopen(StatisticsFile().c_str(), "w");
    if (!out) return;
    std::fprintf(out, "beeps %d\nraises %d\n", device::BeepCount(), device::RaiseRequestCount());
    std::fclose(out);
}

}  // namespace

bool WriteRunStatisticsAtExitWhenAsked() {
    const char* file = std::getenv("ZUBO_STATS_FILE");
    if (!file || !*file) return false;
    StatisticsFile() = file;
    // Made before the exit routine is registered, so they are still there when it runs.
    device::BeepCount();
    device::RaiseRequestCount();
    std::atexit(WriteRunStatistics);
    return true;
}

}  // namespace zubo::runtime
