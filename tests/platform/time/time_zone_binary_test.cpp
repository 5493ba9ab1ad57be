#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/platform/time/compiled_zone.h"
#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;

using zubo::test::ReadText;

// Runs the real program headless on a device folder of its own, with the host zone in TZ.
class TimeZoneBinary : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = scratch_.Path();
        ASSERT_FALSE(folder_.empty());
        fs::create_directories(folder_ / "device");
    }

    // The exit status; the standard error lands in err.txt. options and environment (more
    // NAME='VALUE' settings) are words as sh splits them.
    int Run(const std::string& hostZone, const std::string& options, const std::string& environment = "") const {
        std::vector<std::string> arguments = {"--headless", "--device", (folder_ / "device").string()};
        for (const std::string& word : zubo::test::ShellWords(options)) arguments.push_back(word);
        std::vector<std::string> variables = scratch_.Environment();
        variables.push_back("TZ=" + hostZone);
        for (const std::string& word : zubo::test::ShellWords(environment)) variables.push_back(word);
        const zubo::test::ProgramRun run = zubo::test::RunProgram(ZUBO_BINARY_DIR "/zuboclock", arguments, variables);
        std::ofstream(folder_ / "err.txt", std::ios::binary) << run.err;
        return run.status;
    }
    std::string Shot(const std::string& hostZone, const std::string& options, const char* name,
                     const std::string& environment = "") const {
        const fs::path file = folder_ / name;
        EXPECT_EQ(Run(hostZone, options + " --screenshot '" + file.string() + "'", environment), 0);
        return ReadText(file);
    }
    // Whether --tz ZONE on a host in UTC shows what a host whose TZ is ZONE shows.
    bool ShowsWhatTheHostZoneShows(const std::string& zone, const std::string& environment = "") const {
        // The two runs read the host clock a moment apart; a second may tick between them, so try again.
        for (int attempt = 0; attempt < 3; ++attempt) {
            const std::string chosen = Shot("UTC", "--tz '" + zone + "'", "chosen.bmp", environment);
            const std::string host = Shot(zone, "", "host.bmp", environment);
            EXPECT_GT(chosen.size(), 54u);
            if (chosen == host) return true;
        }
        return false;
    }

    zubo::test::ScratchFolder scratch_;
    fs::path folder_;
};

TEST_F(TimeZoneBinary, TzUtcShowsWhatAHostInUtcShows) {
    bool same = false;
    for (int attempt = 0; attempt < 3 && !same; ++attempt) {
        same = Shot("Asia/Kolkata", "--tz UTC", "chosen.bmp") == Shot("UTC", "", "host.bmp");
    }
    EXPECT_TRUE(same);
    // Half an hour's offset moves the minute hand, so a host in Kolkata shows another picture.
    EXPECT_NE(Shot("Asia/Kolkata", "", "kolkata.bmp"), Shot("UTC", "", "utc.bmp"));
}

TEST_F(TimeZoneBinary, PosixZoneStringsWorkAsForDate) {
    for (const std::string zone : {"IST-5:30", "EST5EDT,M3.2.0,M11.1.0", ":Asia/Kathmandu"}) {
        EXPECT_TRUE(ShowsWhatTheHostZoneShows(zone)) << zone;
    }
}

TEST_F(TimeZoneBinary, TzdirNamesTheFolderOfZones) {
    const fs::path zones = zubo::test::CompileTestZone(folder_);
    ASSERT_FALSE(zones.empty()) << "zic could not compile the test zone";
    const std::string tzdir = "TZDIR='" + zones.string() + "'";
    EXPECT_TRUE(ShowsWhatTheHostZoneShows("Test/Quarter", tzdir));
    // The quarter hour shows: the zone was not taken for UTC.
    EXPECT_NE(Shot("UTC", "--tz Test/Quarter", "quarter.bmp", tzdir), Shot("UTC", "", "utc.bmp"));
    // The folder replaces the system's: its zones are not there.
    EXPECT_EQ(Run("UTC", "--tz Europe/Berlin", tzdir), 2);
    EXPECT_EQ(ReadText(folder_ / "err.txt"), "zuboclock: unknown time zone 'Europe/Berlin'\n");
}

TEST_F(TimeZoneBinary, AnUnknownZoneEndsWithStatus2AndOneLine) {
    for (const std::string zone : {"Mars/Olympus", "/etc/localtime", "Europe/../UTC", "../../etc/passwd", "IST",
                                   "EST5EDT,M3.2.0"}) {
        EXPECT_EQ(Run("UTC", "--tz '" + zone + "'"), 2) << zone;
        EXPECT_EQ(ReadText(folder_ / "err.txt"), "zuboclock: unknown time zone '" + zone + "'\n");
    }
}

}  // namespace
