#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/tool_report.h"

namespace {

namespace fs = std::filesystem;

using zubo::test::ReadText;

constexpr auto kLongestBuild = std::chrono::minutes(100);

// Runs a program to its end, however long it takes up to limit, with its output and errors both in
// log; the exit status, or -1.
int RunLogged(const std::vector<std::string>& command, const std::vector<std::string>& environment,
              const fs::path& log, std::chrono::milliseconds limit = kLongestBuild) {
    const std::vector<std::string> arguments(command.begin() + 1, command.end());
    const pid_t child = zubo::test::StartProgram(command.front(), arguments, environment, {"/dev/null", log, log, {}});
    return child > 0 ? zubo::test::WaitForExit(child, limit) : -1;
}

// The last lines of a log, for a failure's message.
std::string Tail(const fs::path& log) {
    const std::string text = ReadText(log);
    return text.substr(text.size() > 6000 ? text.size() - 6000 : 0);
}

// The files in folder whose names end in suffix, by name.
std::map<std::string, fs::path> FilesEndingIn(const fs::path& folder, const std::string& suffix) {
    std::map<std::string, fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(suffix)) files[name] = entry.path();
    }
    return files;
}

// A distribution's build of the source package, as it would be made from a release: the upstream
// tarball that scripts/orig-tarball.sh makes of this checkout, unpacked with the checkout's debian/
// and built twice, offline where the test can cut the network, in two folders of different depth.
// The first build runs the test suite and makes the source package too; the second, without tests
// (nocheck), must still make the very same .debs. lintian passes the first at its most pedantic, and
// the autopkgtest smoke test passes on the programs of its package.
TEST(SourcePackage, BuildsOfflineTwiceToTheSameDebsThatPassLintianAndTheSmokeTest) {
    if (!ZUBO_RELEASE_BUILD) GTEST_SKIP() << "the source package is built from the release build's tests only";
    for (const char* tool : {"dpkg-buildpackage", "dh", "dpkg-parsechangelog", "lintian", "git", "tar"}) {
        if (!zubo::test::ToolIsInstalled(tool)) GTEST_SKIP() << tool << " is not installed (see scripts/packages.txt): the source package is not built";
    }
    const fs::path source = ZUBO_SOURCE_DIR;
    if (!fs::exists(source / ".git")) GTEST_SKIP() << "the sources are no git checkout: there is no upstream tarball to make";

    const zubo::test::ScratchFolder scratch;
    ASSERT_FALSE(scratch.Path().empty());
    // The test suite that the build runs tries some programs as another user, who must reach them.
    fs::permissions(scratch.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
    const std::vector<std::string> environment =
        zubo::test::Overridden(scratch.Environment(), {"LC_ALL=C.UTF-8", "TMPDIR=" + scratch.Path().string()});
    const fs::path log = scratch.Path() / "log.txt";
    ASSERT_EQ(RunLogged({ZUBO_SOURCE_DIR "/scripts/orig-tarball.sh", source.string(), scratch.Path().string()}, environment, log), 0)
        << Tail(log);
    const std::map<std::string, fs::path> tarballs = FilesEndingIn(scratch.Path(), ".orig.tar.gz");
    ASSERT_EQ(tarballs.size(), 1u);
    const std::string version = tarballs.begin()->first.substr(std::string("zuboclock_").size(),
                                                               tarballs.begin()->first.size() - std::string("zuboclock_.orig.tar.gz").size());

    // Each build in a folder of its own beside a copy of the tarball, as dpkg-source expects it.
    const fs::path places[] = {scratch.Path() / "one", scratch.Path() / "second" / "place"};
    for (const fs::path& place : places) {
        fs::create_directories(place);
        fs::copy_file(tarballs.begin()->second, place / tarballs.begin()->first);
        ASSERT_EQ(RunLogged({"tar", "-xzf", (place / tarballs.begin()->first).string(), "-C", place.string()}, environment, log), 0)
            << Tail(log);
        fs::copy(source / "debian", place / ("zuboclock-" + version) / "debian", fs::copy_options::recursive);
    }
    // Root may cut the network for the build: a distribution's builders have none.
    std::vector<std::string> offline;
    if (geteuid() == 0 && zubo::test::ToolIsInstalled("unshare") && std::system("unshare --net true >/dev/null 2>&1") == 0) offline = {"unshare", "--net"};

    const struct Build {
        std::vector<std::string> options;
        std::vector<std::string> settings;
    } builds[] = {
        {{"-us", "-uc"}, {"DEB_BUILD_OPTIONS=parallel=2"}},
        {{"-us", "-uc", "-b"}, {"DEB_BUILD_OPTIONS=parallel=2 nocheck", "DEB_BUILD_PROFILES=nocheck"}},
    };
    for (std::size_t i = 0; i < 2; ++i) {
        std::vector<std::string> command = offline;
        command.insert(command.end(), {"env", "--chdir=" + (places[i] / ("zuboclock-" + version)).string(), "dpkg-buildpackage"});
        command.insert(command.end(), builds[i].options.begin(), builds[i].options.end());
        const fs::path built = places[i] / "build.txt";
        const std::vector<std::string> settings = zubo::test::Overridden(environment, builds[i].settings);
        ASSERT_EQ(RunLogged(command, settings, built), 0) << Tail(built);
        const std::string output = ReadText(built);
        // The first build ran the test suite, the second none of it.
        EXPECT_EQ(output.find("100% tests passed") != std::string::npos, i == 0) << Tail(built);
        EXPECT_EQ(output.find("-DBUILD_TESTING=OFF") != std::string::npos, i == 1);
    }

    const std::map<std::string, fs::path> first = FilesEndingIn(places[0], ".deb");
    const std::map<std::string, fs::path> second = FilesEndingIn(places[1], ".deb");
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [name, deb] : first) {
        ASSERT_TRUE(second.contains(name)) << name;
        EXPECT_TRUE(ReadText(deb) == ReadText(second.at(name))) << name << " differs between the two builds (diffoscope "
                                                                 << deb << " " << second.at(name) << ")";
    }

    // lintian reads the .changes and the .dsc, the .debs and the .buildinfo it names.
    const std::map<std::string, fs::path> changes = FilesEndingIn(places[0], ".changes");
    ASSERT_EQ(changes.size(), 1u);
    ASSERT_EQ(FilesEndingIn(places[0], ".dsc").size(), 1u);
    const fs::path report = scratch.Path() / "lintian.txt";
    RunLogged({"lintian", "--pedantic", "--info", changes.begin()->second.string()}, environment, report);
    EXPECT_EQ(zubo::test::ErrorsAndWarnings(ReadText(report)), "") << ReadText(report);

    // The installed programs hold no path of the folder they were built in.
    const fs::path root = scratch.Path() / "root";
    const auto package = std::find_if(first.begin(), first.end(), [](const auto& deb) { return deb.first.starts_with("zuboclock_"); });
    ASSERT_NE(package, first.end());
    ASSERT_EQ(RunLogged({"dpkg-deb", "-x", package->second.string(), root.string()}, environment, log), 0) << Tail(log);
    for (const char* program : {"usr/bin/zuboclock", "usr/bin/zuboclock-skin"}) {
        const std::string bytes = ReadText(root / program);
        ASSERT_FALSE(bytes.empty()) << program;
        EXPECT_EQ(bytes.find(scratch.Path().string()), std::string::npos) << program << " names the build folder";
    }

    // The autopkgtest smoke test, on the programs of the package in place of installed ones.
    const fs::path smoke = scratch.Path() / "smoke.txt";
    const std::vector<std::string> packaged = zubo::test::Overridden(environment, {"PATH=" + (root / "usr/bin").string() + ":/usr/bin:/bin"});
    EXPECT_EQ(RunLogged({(source / "debian/tests/smoke").string()}, packaged, smoke, std::chrono::minutes(5)), 0) << ReadText(smoke);
}

}  // namespace
