#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the real program headless on a device folder of its own, with the host zone in TZ.
class TimeZoneBinary : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("zubo_zone_" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "device");
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The exit status; the standard error lands in err.txt.
    int Run(const std::string& hostZone, const std::string& options) const {
        const std::string command = "env -i HOME='" + folder_.string() + "' TZ=" + hostZone + " " +
                                    ZUBO_BINARY_DIR "/zuboclock --headless --device '" +
                                    (folder_ / "device").string() + "' " + options + " 2> '" +
                                    (folder_ / "err.txt").string() + "'";
        return WEXITSTATUS(std::system(command.c_str()));
    }
    std::string Shot(const std::string& hostZone, const std::string& options, const char* name) const {
        const fs::path file = folder_ / name;
        EXPECT_EQ(Run(hostZone, options + " --screenshot '" + file.string() + "'"), 0);
        return ReadBytes(file);
    }

    fs::path folder_;
};

TEST_F(TimeZoneBinary, TzUtcShowsWhatAHostInUtcShows) {
    // The two runs read the host clock a moment apart; a second may tick between them, so try again.
    bool same = false;
    for (int attempt = 0; attempt < 3 && !same; ++attempt) {
        const std::string chosen = Shot("Asia/Kolkata", "--tz UTC", "chosen.bmp");
        const std::string host = Shot("UTC", "", "host.bmp");
        ASSERT_GT(chosen.size(), 54u);
        same = chosen == host;
    }
    EXPECT_TRUE(same);
    // Half an hour's offset moves the minute hand, so a host in Kolkata shows another picture.
    EXPECT_NE(Shot("Asia/Kolkata", "", "kolkata.bmp"), Shot("UTC", "", "utc.bmp"));
}

TEST_F(TimeZoneBinary, AnUnknownZoneEndsWithStatus2AndOneLine) {
    for (const std::string zone : {"Mars/Olympus", "/etc/localtime", "Europe/../UTC"}) {
        EXPECT_EQ(Run("UTC", "--tz '" + zone + "'"), 2) << zone;
        EXPECT_EQ(ReadBytes(folder_ / "err.txt"), "zuboclock: unknown time zone '" + zone + "'\n");
    }
}

}  // namespace
