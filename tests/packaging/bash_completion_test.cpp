/*
 * Runs the bash completion files in a real bash and compares what they offer for given command
 * lines. Complete builds a script that sets the variables bash would set, calls the completion
 * function and prints its offers one to a line. The test lays out a scratch folder with skins,
 * images and a small time zone tree, then walks a table of command lines over it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/tools/zuboclock_skin/theme_test_files.h"

namespace {

namespace fs = std::filesystem;

// Bash with the completion file loaded completes the command line words, the last word being the one
// typed; the offers, sorted. The variable F names the folder of the case's files.
std::vector<std::string> Complete(const char* program, const std::vector<std::string>& words, const fs::path& folder) {
    // COMP_WORDS and COMP_CWORD are what bash hands to a completion function, the second being the
    // index of the word under the cursor. Double quotes keep a word with spaces whole and an empty
    // last word present, but bash still expands a $ inside them.
    std::string line = "COMP_WORDS=(";
    for (const std::string& word : words) line += "\"" + word + "\" ";
    line += "); COMP_CWORD=" + std::to_string(words.size() - 1) + "; ";
    // The function for zuboclock-skin has an underscore where the program has a hyphen.
    const std::string function = std::string("_") + (std::string(program) == "zuboclock" ? "zuboclock" : "zuboclock_skin");
    const std::string script = "source '" ZUBO_SOURCE_DIR "/packaging/bash-completion/" + std::string(program) + "'; " + line +
                               function + " 2>/dev/null; printf '%s\\n' \"${COMPREPLY[@]}\"";
    // No startup files and a small environment keep the user's own bash setup out of the result.
    // TZDIR points to the test's zones, so the offers do not depend on those installed.
    const zubo::test::ProgramRun run = zubo::test::RunProgram(
        "bash", {"--norc", "--noprofile", "-c", script},
        {"PATH=/usr/bin:/bin", "HOME=" + folder.string(), "F=" + folder.string(), "TZDIR=" + (folder / "zones").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<std::string> offers;
    std::istringstream lines(run.out);
    for (std::string offer; std::getline(lines, offer);) {
        // With no offers printf still prints one empty line, which must not count as an offer.
        if (!offer.empty()) offers.push_back(offer);
    }
    // The order of the offers is not part of the check; the lists in the table are therefore
    // written in sorted order.
    std::sort(offers.begin(), offers.end());
    return offers;
}

TEST(BashCompletion, OffersOptionsCommandsZonesAndFolders) {
    const zubo::theme_tests::ScratchFolder scratch;
    const fs::path f = scratch.Path();
    for (const char* folder : {"a skin", "b", "zones/Europe", "zones/posix/Europe"}) fs::create_directories(f / folder);
    // zone.tab and the copies under posix lie among the zones but must not be offered as zones.
    // The upper-case d.BMP checks that images are found whatever the case of their extension.
    for (const char* file : {"c.png", "d.BMP", "e.txt", "zones/Europe/Berlin", "zones/Europe/Belgrade", "zones/UTC",
                             "zones/zone.tab", "zones/posix/Europe/Berlin"}) {
        std::ofstream(f / file) << "x";
    }
    const std::string F = f.string();
    // Bash splits --tz=Eu at the equals sign, so such a command line arrives as the separate words
    // "--tz", "=" and "Eu". An option's value must not count as a folder: after --time = 10:00:00,
    // render still expects its skin and offers folders only.
    const struct Case {
        const char* program;
        std::vector<std::string> words;
        std::vector<std::string> offers;
    } cases[] = {
        {"zuboclock", {"zuboclock", "--he"}, {"--headless", "--help"}},
        {"zuboclock", {"zuboclock", "--tz", "Europe/Be"}, {"Europe/Belgrade", "Europe/Berlin"}},
        {"zuboclock", {"zuboclock", "--tz", "=", "Eu"}, {"Europe/Belgrade", "Europe/Berlin"}},
        {"zuboclock", {"zuboclock", "--tz", ""}, {"Europe/Belgrade", "Europe/Berlin", "UTC"}},
        {"zuboclock", {"zuboclock", "--format", ""}, {"555", "565"}},
        {"zuboclock", {"zuboclock", "--device", F + "/"}, {F + "/a skin", F + "/b", F + "/zones"}},
        {"zuboclock", {"zuboclock", "--time", ""}, {}},
        {"zuboclock-skin", {"zuboclock-skin", ""}, {"--help", "--version", "-h", "check", "import", "render"}},
        {"zuboclock-skin", {"zuboclock-skin", "check", F + "/"}, {F + "/a skin", F + "/b", F + "/zones"}},
        {"zuboclock-skin", {"zuboclock-skin", "check", F + "/b", F + "/"}, {}},
        {"zuboclock-skin", {"zuboclock-skin", "import", F + "/b", F + "/"}, {F + "/a skin", F + "/b", F + "/zones"}},
        {"zuboclock-skin", {"zuboclock-skin", "import", "t", "o", "-"}, {"--background", "--help"}},
        {"zuboclock-skin", {"zuboclock-skin", "check", "-"}, {"--help"}},
        {"zuboclock-skin", {"zuboclock-skin", "render", "--time", "=", "10:00:00", F + "/"}, {F + "/a skin", F + "/b", F + "/zones"}},
        {"zuboclock-skin", {"zuboclock-skin", "render", F + "/b", F + "/"},
         {F + "/a skin", F + "/b", F + "/c.png", F + "/d.BMP", F + "/zones"}},
        {"zuboclock-skin", {"zuboclock-skin", "render", "s", "o.png", "--"}, {"--format", "--help", "--time"}},
        {"zuboclock-skin", {"zuboclock-skin", "render", "s", "o.png", "--format", "5"}, {"555", "565"}},
    };
    for (const Case& c : cases) {
        // Naming the word before the last needs at least two words in each case.
        SCOPED_TRACE(c.words.back() + " after " + c.words[c.words.size() - 2]);
        EXPECT_EQ(Complete(c.program, c.words, f), c.offers);
    }
}

}  // namespace
