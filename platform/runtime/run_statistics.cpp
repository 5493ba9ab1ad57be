/*
 * Picks up the output file's name when constructed and reads the device's counters only when
 * destroyed, so they cover the run up to then.
 */
#include "platform/runtime/run_statistics.h"

#include <cstdio>
#include <cstdlib>

#include "platform/files/single_copy_registry.h"
#include "platform/sound/sound_statistics.h"

namespace zubo::runtime {

RunStatisticsWriter::RunStatisticsWriter() {
    const char* file = std::getenv("ZUBO_STATS_FILE");
    if (file) file_ = file;
}

RunStatisticsWriter::~RunStatisticsWriter() {
    if (file_.empty()) return;
    // Mode w replaces the counts of an earlier run.
    std::FILE* out = std::fopen(file_.c_str(), "w");
    if (!out) return;
    std::fprintf(out, "beeps %d\nraises %d\n", device::BeepCount(), device::RaiseRequestCount());
    std::fclose(out);
}

}  // namespace zubo::runtime
