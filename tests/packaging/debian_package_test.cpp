/*
 * Builds the Debian package with cpack in a scratch folder and checks it with lintian, by
 * unpacking it, and with the AppStream validator. The tools run in order on the result of the step
 * before, all with the environment from ToolEnvironment. Steps whose result is needed later use
 * ASSERT, while the separate findings use EXPECT, so one run reports as many of them as it can.
 * The test is skipped outside a release build or when a tool is not installed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/tool_report.h"
#include "tests/tools/zuboclock_skin/theme_test_files.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// The test's environment with the home, the XDG folders and the temporary folder in home, so the
// tools touch nothing of the user's and leave nothing behind (lintian's man-db leaves a file in the
// temporary folder).
std::vector<std::string> ToolEnvironment(const fs::path& home) {
    std::vector<std::string> environment;
    // The list ends with a null pointer.
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        // The old entries are dropped before the new ones are added, since with two entries of one
        // name it would depend on the reader which one counts.
        if (!variable.starts_with("HOME=") && !variable.starts_with("XDG_") && !variable.starts_with("TMPDIR=")) {
            environment.push_back(variable);
        }
    }
    // Programs expect TMPDIR to exist, so it is created here; the XDG folders are only named.
    fs::create_directories(home / "tmp");
    environment.push_back("HOME=" + home.string());
    environment.push_back("TMPDIR=" + (home / "tmp").string());
    for (const char* name : {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) {
        environment.push_back(std::string(name) + "=" + (home / name).string());
    }
    return environment;
}

// The .deb that `make package` makes passes Debian's lintian and its AppStream data the AppStream
// validator, each at its most pedantic, and it holds what a desktop and a shell look for.
TEST(DebianPackage, PassesLintianAndTheAppStreamValidator) {
    if (!ZUBO_RELEASE_BUILD) GTEST_SKIP() << "the package is made from the release build";
    for (const char* tool : {"cpack", "dpkg-deb", "lintian", "appstreamcli"}) {
        if (!zubo::test::ToolIsInstalled(tool)) GTEST_SKIP() << tool << " is not installed: the package is not checked";
    }
    const zubo::theme_tests::ScratchFolder scratch;
    const std::vector<std::string> environment = ToolEnvironment(scratch.Path() / "home");
    // The configuration comes from the build tree, but -B puts the package into the scratch
    // folder, so the build tree gets no package from the test.
    const zubo::test::ProgramRun made = zubo::test::RunProgram(
        "cpack", {"--config", ZUBO_BINARY_DIR "/CPackConfig.cmake", "-B", scratch.Path().string()}, environment);
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    std::vector<fs::path> packages;
    for (const fs::directory_entry& entry : fs::directory_iterator(scratch.Path())) {
        // The home folder made above lies in the same place, so the search goes by extension.
        if (entry.path().extension() == ".deb") packages.push_back(entry.path());
    }
    // Exactly one package must be there, because packages[0] is used from here on.
    ASSERT_EQ(packages.size(), 1u);

    const zubo::test::ProgramRun lintian = zubo::test::RunProgram("lintian", {"--pedantic", "--info", packages[0].string()},
                                                                  environment);
    // The verdict comes from the errors and warnings in the report; the full output is shown only
    // when there are some.
    EXPECT_EQ(zubo::test::ErrorsAndWarnings(lintian.out + lintian.err), "") << lintian.out << lintian.err;

    const fs::path root = scratch.Path() / "root";
    // Unpacks the files without installing them, which needs no root rights.
    ASSERT_EQ(zubo::test::RunProgram("dpkg-deb", {"-x", packages[0].string(), root.string()}, environment).status, 0);
    // Missing files are collected first, so that one failure names them all.
    std::vector<std::string> missing;
    for (const char* file : {"usr/bin/zuboclock", "usr/bin/zuboclock-skin", "usr/share/man/man1/zuboclock.1.gz",
                             "usr/share/man/man1/zuboclock-skin.1.gz", "usr/share/doc/zuboclock/copyright",
                             "usr/share/doc/zuboclock/changelog.gz", "usr/share/bash-completion/completions/zuboclock",
                             "usr/share/bash-completion/completions/zuboclock-skin",
                             "usr/share/applications/zuboclock.desktop", "usr/share/icons/hicolor/scalable/apps/zuboclock.svg"}) {
        if (!fs::exists(root / file)) missing.push_back(file);
    }
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        // Each size has a folder of its own, for example 48x48 for 48.
        const std::string icon = "usr/share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/zuboclock.png";
        if (!fs::exists(root / icon)) missing.push_back(icon);
    }
    EXPECT_EQ(missing, std::vector<std::string>{});

    std::vector<fs::path> metainfo;
    for (const fs::directory_entry& entry : fs::directory_iterator(root / "usr/share/metainfo")) metainfo.push_back(entry.path());
    // The file is found by its folder, whatever its name, but there must be exactly one to
    // validate.
    ASSERT_EQ(metainfo.size(), 1u);
    const zubo::test::ProgramRun validated = zubo::test::RunProgram(
        "appstreamcli", {"validate", "--no-net", "--pedantic", metainfo[0].string()}, environment);
    // Both are checked, so that a warning fails the test even if the validator ends with status 0.
    EXPECT_EQ(validated.status, 0) << validated.out << validated.err;
    EXPECT_EQ(zubo::test::ErrorsAndWarnings(validated.out + validated.err), "") << validated.out;
}

}  // namespace
