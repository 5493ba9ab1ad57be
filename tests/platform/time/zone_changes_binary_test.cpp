/*
 * Runs the built clock program with zones that zic compiles during the test, and compares its
 * screenshots byte for byte with reference faces. A reference is the picture of another run in UTC
 * that is set to a fixed time; the fixture makes it on first use and keeps it for the rest of the
 * test. Where the program follows the host's clock, the tests read that clock around the picture
 * and accept a short range of seconds, since the exact one is unknown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/time/compiled_zone.h"
#include "tests/support/program_run.h"
#include "tests/support/pseudo_terminal.h"

namespace {

namespace fs = std::filesystem;

using zubo::test::ReadText;

constexpr int kDay = 86400;

// Wraps to one day first. In C++ -1 % 86400 is still -1, so a day is added before the second
// remainder: -1 becomes 86399, or 23:59:59.
std::string TimeText(int secondOfDay) {
    char text[16];
    secondOfDay = (secondOfDay % kDay + kDay) % kDay;
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", secondOfDay / 3600, secondOfDay / 60 % 60, secondOfDay % 60);
    return text;
}

// Gives -1 when fewer than three numbers can be read, as from the empty output of a failed
// command; callers can tell that from midnight, which is 0.
int SecondOfDay(const std::string& text) {
    int hours = 0, minutes = 0, seconds = 0;
    return std::sscanf(text.c_str(), "%d:%d:%d", &hours, &minutes, &seconds) == 3 ? hours * 3600 + minutes * 60 + seconds : -1;
}

// Unix time counts 86400 seconds to each day, so the remainder is the UTC second of the day.
int UtcSecondOfDayNow() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(now).count() % kDay);
}

// The real program on devices of its own, and the faces it shows at given times as references.
class ZoneChanges : public ::testing::Test {
protected:
    void SetUp() override {
        if (zubo::test::ZoneCompiler().empty()) GTEST_SKIP() << "zic is not installed: no zones of the test's own";
        folder_ = scratch_.Path();
        ASSERT_FALSE(folder_.empty());
        fs::create_directories(folder_ / "device");
    }

    // The screenshot of a headless run, with more NAME=VALUE settings in its environment.
    std::string Shot(const std::vector<std::string>& options, const std::vector<std::string>& settings = {}) const {
        const fs::path file = folder_ / "shot.bmp";
        // Calls share one file name, so an earlier picture is removed; otherwise a run that wrote
        // none would hand back the old one.
        fs::remove(file);
        std::vector<std::string> arguments = {"--headless", "--device", (folder_ / "device").string()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        // A script takes the picture itself and must write it to this same shot.bmp, which is what
        // gets returned.
        if (std::find(options.begin(), options.end(), "--script") == options.end()) {
            arguments.insert(arguments.end(), {"--screenshot", file.string()});
        }
        std::vector<std::string> environment = scratch_.Environment();
        environment.insert(environment.end(), settings.begin(), settings.end());
        const zubo::test::ProgramRun run = zubo::test::RunProgram(ZUBO_BINARY_DIR "/zuboclock", arguments, environment);
        EXPECT_EQ(run.status, 0) << run.err;
        return ReadText(file);
    }

    // The face at a time of day, as a run in UTC set to it shows it.
    const std::string& FaceAt(int secondOfDay) {
        // Callers may pass seconds beyond either end of the day: 86405 becomes 5 and finds the
        // same stored face.
        secondOfDay = (secondOfDay % kDay + kDay) % kDay;
        // An empty entry means not made yet. The returned reference outlives later calls, because
        // a std::map does not move its elements when it grows.
        std::string& face = faces_[secondOfDay];
        if (face.empty()) face = Shot({"--tz", "UTC", "--time", TimeText(secondOfDay)});
        // The headers of a plain BMP file take 54 bytes, so a larger file holds pixels too.
        EXPECT_GT(face.size(), 54u);
        return face;
    }

    // Whether the picture is the face of one of the seconds first ... last.
    bool IsFaceBetween(const std::string& picture, int first, int last) {
        // The last second may lie past midnight, as FaceAt wraps it. A second not seen before
        // costs a run of the program, so ranges should stay short.
        for (int second = first; second <= last; ++second) {
            if (picture == FaceAt(second)) return true;
        }
        return false;
    }

    zubo::test::ScratchFolder scratch_;
    fs::path folder_;
    std::map<int, std::string> faces_;
};

TEST_F(ZoneChanges, ARightZoneShowsWhatDateShowsWithItsLeapSeconds) {
    // Ten leap seconds, so the zone's clocks are ten seconds behind UTC's.
    std::string leaps;
    // The years 1972 to 1981 give ten lines, which is the 10 expected of date below.
    for (int year = 1972; year < 1982; ++year) leaps += "Leap\t" + std::to_string(year) + "\tDec\t31\t23:59:60\t+\tS\n";
    const fs::path zones = zubo::test::CompileZones(folder_, "zones", "Zone\tTest/Leap\t0\t-\tUTC\n", leaps);
    ASSERT_FALSE(zones.empty()) << "zic could not compile the zone";
    const std::string tzdir = "TZDIR=" + zones.string();
    const auto date = [&] { return SecondOfDay(zubo::test::ShellOutput("TZ=Test/Leap " + tzdir + " date +%T")); };
    const int utcBefore = UtcSecondOfDayNow();
    const int before = date();
    const std::string shown = Shot({"--tz", "Test/Leap"}, {tzdir});
    const int after = date();
    ASSERT_GE(before, 0);
    // Adding a day keeps the difference positive across midnight: 5 in UTC against 86395 in the
    // zone gives 10.
    EXPECT_EQ((utcBefore - before + kDay) % kDay, 10) << "date does not keep the zone's leap seconds";
    // The picture was taken between the two readings of date. If midnight passed between them,
    // after is the smaller number and gets a day added: 86399 and 0 become the range 86399 to
    // 86400.
    EXPECT_TRUE(IsFaceBetween(shown, before, after + (after < before ? kDay : 0))) << TimeText(before);
}

// A zone whose clocks skip 02:00 to 03:00 on yesterday, today and tomorrow (by UTC's dates, so
// that today is one of them at every hour), and go back at 12:00.
std::string GapZoneSource() {
    using namespace std::chrono;
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const sys_days today = floor<days>(system_clock::now());
    std::string source;
    for (const sys_days day : {today - days(1), today, today + days(1)}) {
        const year_month_day date(day);
        const std::string when = std::to_string(static_cast<int>(date.year())) + "\tonly\t-\t" +
                                 kMonths[static_cast<unsigned>(date.month()) - 1] + "\t" +
                                 std::to_string(static_cast<unsigned>(date.day()));
        // The first rule adds an hour at 2:00, so the clocks jump to 03:00. The second ends it at
        // 12:00 on the wall clock, which returns to 11:00, so 11:00 to 12:00 happens twice.
        source += "Rule\tGap\t" + when + "\t2:00\t1:00\tS\n";
        source += "Rule\tGap\t" + when + "\t12:00\t0\t-\n";
    }
    return source + "Zone\tTest/Gap\t0:00\tGap\t%z\n";
}

TEST_F(ZoneChanges, ATimeSetInTheSpringGapMovesForwardByTheGap) {
    const fs::path zones = zubo::test::CompileZones(folder_, "zones", GapZoneSource());
    ASSERT_FALSE(zones.empty()) << "zic could not compile the zone";
    const std::string tzdir = "TZDIR=" + zones.string();
    // The script that runs across the gap waits 1.5 s from 01:59:59, so its shot falls about half
    // a second into 03:00:00, with some room on both sides. The last two rows are controls: 01:30
    // lies before the gap, and 11:30 occurs twice but must be shown unchanged.
    const struct Case {
        const char* start;
        const char* script;  // empty for --screenshot
        const char* shown;
    } cases[] = {
        {"02:00:00", "", "03:00:00"},
        {"02:30:15", "", "03:30:15"},
        {"01:59:59", "wait 1500\nshot SHOT\nclose\n", "03:00:00"},  // the clock runs across the gap
        {"12:00:00", "time 02:15:00\nwait redraw\nshot SHOT\nclose\n", "03:15:00"},
        {"01:30:00", "", "01:30:00"},
        {"11:30:00", "", "11:30:00"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> options = {"--tz", "Test/Gap", "--time", c.start};
        if (*c.script) {
            std::string script = c.script;
            script.replace(script.find("SHOT"), 4, (folder_ / "shot.bmp").string());
            // The temporary stream closes at the end of the statement, so the script is complete
            // before the program starts.
            std::ofstream(folder_ / "script.txt") << script;
            options.insert(options.end(), {"--script", (folder_ / "script.txt").string()});
        }
        EXPECT_TRUE(Shot(options, {tzdir}) == FaceAt(SecondOfDay(c.shown))) << c.start << " " << c.script;
    }
}

// A clock in a terminal (so on the host's clock) whose zone file is replaced while it runs: the
// new zone shows within 2 s, without a restart.
TEST_F(ZoneChanges, AReplacedZoneFileShowsWithinTwoSeconds) {
    // Both files define the same zone name, so only the contents change when one takes the other's
    // place.
    const fs::path utc = zubo::test::CompileZones(folder_, "utc", "Zone\tTest/Swap\t0\t-\tUTC\n");
    const fs::path quarter = zubo::test::CompileZones(folder_, "quarter", "Zone\tTest/Swap\t5:45\t-\t%z\n");
    ASSERT_FALSE(utc.empty() || quarter.empty()) << "zic could not compile the zones";
    const fs::path live = folder_ / "live";
    const struct Case {
        const char* name;
        bool byOption;   // --tz Test/Swap under TZDIR, else TZ=/path/to/Swap
        bool inPlace;    // the file is written over, else a new one is renamed over it
    } cases[] = {{"--tz, renamed over", true, false}, {"TZ path, written over", false, true}};
    for (const Case& c : cases) {
        // Each case has to start from the UTC file again, as the one before left the quarter-hour
        // zone here.
        fs::remove_all(live);
        fs::create_directories(live / "Test");
        fs::copy_file(utc / "Test" / "Swap", live / "Test" / "Swap");
        std::vector<std::string> environment = scratch_.Environment();
        environment.push_back("TERM=xterm-256color");
        std::vector<std::string> arguments = {"--terminal", "--mute", "--device", (folder_ / "device").string()};
        if (c.byOption) {
            environment.push_back("TZDIR=" + live.string());
            arguments.insert(arguments.end(), {"--tz", "Test/Swap"});
        } else {
            environment.push_back("TZ=" + (live / "Test" / "Swap").string());
        }
        const fs::path before = folder_ / "before.bmp";
        const fs::path after = folder_ / "after.bmp";
        // The wait below takes a file's existence as its signal, so pictures of the previous case
        // must be gone.
        fs::remove(before);
        fs::remove(after);
        // The zone file is replaced as soon as the first picture appears, which leaves the program
        // the 2000 ms wait to notice it before the second.
        std::ofstream(folder_ / "script.txt") << "wait 1500\nshot " << before.string() << "\nwait 2000\nshot "
                                              << after.string() << "\nclose\n";
        arguments.insert(arguments.end(), {"--script", (folder_ / "script.txt").string()});
        zubo::test::PseudoTerminalRun run(ZUBO_BINARY_DIR "/zuboclock", arguments, environment, {}, folder_ / "err.txt");
        ASSERT_TRUE(run.Started());
        // Returns the UTC second at which the file was seen, an upper bound for the time in the
        // picture. After 20 s it stops waiting and returns all the same.
        const auto waitFor = [](const fs::path& file) {
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!fs::exists(file) && std::chrono::steady_clock::now() < end) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            return UtcSecondOfDayNow();
        };
        const int beforeSeen = waitFor(before);
        if (c.inPlace) {
            std::ofstream(live / "Test" / "Swap", std::ios::binary | std::ios::trunc) << ReadText(quarter / "Test" / "Swap");
        } else {
            // The new file is written under another name first, so the rename swaps it in whole;
            // the other case keeps the file and changes its contents.
            fs::copy_file(quarter / "Test" / "Swap", live / "Test" / "Swap.new");
            fs::rename(live / "Test" / "Swap.new", live / "Test" / "Swap");
        }
        const int afterSeen = waitFor(after);
        EXPECT_EQ(run.Wait(), 0) << c.name << ": " << ReadText(folder_ / "err.txt");
        // The face was drawn shortly before its file was seen, so the range reaches two seconds
        // back.
        EXPECT_TRUE(IsFaceBetween(ReadText(before), beforeSeen - 2, beforeSeen)) << c.name;
        constexpr int kQuarter = 5 * 3600 + 45 * 60;
        // The offset of 5:45 is 20700 s. At 20:00:00 UTC the sum is 92700, which FaceAt wraps to
        // 6300, or 01:45:00.
        EXPECT_TRUE(IsFaceBetween(ReadText(after), afterSeen + kQuarter - 2, afterSeen + kQuarter)) << c.name;
    }
}

}  // namespace
