#pragma once
// What a run did that a user notices but the screen does not show, for tests that run the program:
// when ZUBO_STATS_FILE names a host file, it is written at exit with one "name value" line each:
//   beeps N     MessageBeep calls
//   raises N    requests of other copies to bring this one's window to the front

namespace zubo::runtime {

// Arranges the writing at exit when ZUBO_STATS_FILE is set; true when it is.
bool WriteRunStatisticsAtExitWhenAsked();

}  // namespace zubo::runtime
