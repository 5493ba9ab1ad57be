#pragma once
// What a run did that a user notices but the screen does not show, for tests that run the program:
// when ZUBO_STATS_FILE names a host file, it is written as the run ends with one "name value" line
// each:
//   beeps N     MessageBeep calls
//   raises N    requests of other copies to bring this one's window to the front
#include <string>

namespace zubo::runtime {

// Writes the statistics of the current device when it goes, if ZUBO_STATS_FILE was set when it
// was made; made after the run's device is current, so that it ends before the device does.
class RunStatisticsWriter {
public:
    RunStatisticsWriter();
    ~RunStatisticsWriter();
    RunStatisticsWriter(const RunStatisticsWriter&) = delete;
    RunStatisticsWriter& operator=(const RunStatisticsWriter&) = delete;

private:
    std::string file_;
};

}  // namespace zubo::runtime
