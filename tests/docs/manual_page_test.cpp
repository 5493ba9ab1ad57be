#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/child_environment.h"
#include "tests/support/program_run.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

struct Page {
    const char* program;
    const char* page;
};

constexpr Page kPages[] = {{"zuboclock", "zuboclock.1.gz"}, {"zuboclock-skin", "zuboclock-skin.1.gz"}};

bool ManIsThere() { return std::system("command -v man >/dev/null 2>&1") == 0; }

// The shipped page run through man with the given options, as wide as width characters.
zubo::test::ProgramRun Man(std::vector<std::string> options, const char* page, const char* width) {
    options.push_back((fs::path(ZUBO_BINARY_DIR) / "man" / page).string());
    return zubo::test::RunProgram("man", options, {"PATH=/usr/bin:/bin", "LC_ALL=C.UTF-8", "MANROFFSEQ=",
                                                   std::string("MANWIDTH=") + width});
}

// Every option named in the text: a word that begins with one or two hyphens and a letter.
std::set<std::string> OptionsIn(const std::string& text) {
    static const std::regex option("(^|[^A-Za-z0-9-])(--?[A-Za-z][A-Za-z0-9-]*)");
    std::set<std::string> options;
    for (auto at = std::sregex_iterator(text.begin(), text.end(), option); at != std::sregex_iterator(); ++at) {
        options.insert((*at)[2]);
    }
    return options;
}

TEST(ManualPages, NameEveryOptionThatTheHelpLists) {
    if (!ManIsThere()) GTEST_SKIP() << "man is not installed: the manual pages are not shown";
    for (const Page& page : kPages) {
        SCOPED_TRACE(page.program);
        const zubo::test::ProgramRun help = zubo::test::RunProgram(std::string(ZUBO_BINARY_DIR) + "/" + page.program, {"--help"},
                                                                   {"PATH=/usr/bin:/bin"});
        ASSERT_EQ(help.status, 0);
        const std::set<std::string> listed = OptionsIn(help.out);
        EXPECT_GE(listed.size(), 5u) << help.out;
        // One paragraph a line, so that no option is broken over two.
        const std::set<std::string> named = OptionsIn(Man({"-E", "UTF-8", "-l"}, page.page, "1000").out);
        for (const std::string& option : listed) EXPECT_TRUE(named.contains(option)) << option;
    }
}

// Debian's lintian shows each page this way and reports whatever man says about it.
TEST(ManualPages, ShowWithoutAWarning) {
    if (!ManIsThere()) GTEST_SKIP() << "man is not installed: the manual pages are not shown";
    for (const Page& page : kPages) {
        SCOPED_TRACE(page.page);
        const zubo::test::ProgramRun checked = Man({"--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z"}, page.page, "80");
        EXPECT_EQ(checked.status, 0);
        EXPECT_FALSE(checked.out.empty());
        EXPECT_EQ(checked.err, "");
        const zubo::test::ProgramRun shown = Man({"-E", "UTF-8", "-l"}, page.page, "80");
        EXPECT_NE(shown.out.find("SYNOPSIS"), std::string::npos);
        EXPECT_FALSE(std::regex_search(shown.out, std::regex("@[A-Z_]+@"))) << "a placeholder was left in the page";
    }
}

// The text of one section of a page as man shows it, from its heading to the next.
std::string Section(const std::string& page, const std::string& heading) {
    const std::size_t start = page.find("\n" + heading + "\n");
    if (start == std::string::npos) return {};
    static const std::regex nextHeading("\n[A-Z][A-Z ]+\n");
    std::smatch next;
    const std::string rest = page.substr(start + heading.size() + 2);
    return std::regex_search(rest, next, nextHeading) ? rest.substr(0, static_cast<std::size_t>(next.position(0))) : rest;
}

std::string Shown(const char* page) { return Man({"-E", "UTF-8", "-l"}, page, "1000").out; }

// The names that a section lists as its entries: the words alone on a line or before the text, as
// man sets a tagged paragraph.
bool Lists(const std::string& section, const std::string& name) {
    return std::regex_search("\n" + section, std::regex("\n {7}" + name + "( |\n)"));
}

TEST(ManualPages, TellTheEnvironmentTheFilesAndEveryExitStatus) {
    if (!ManIsThere()) GTEST_SKIP() << "man is not installed: the manual pages are not shown";
    const struct Case {
        const char* page;
        std::vector<std::string> variables;
        std::vector<std::string> statuses;
    } cases[] = {
        {"zuboclock.1.gz",
         {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "HOME", "XDG_RUNTIME_DIR", "TMPDIR", "TZ", "TZDIR", "DISPLAY",
          "ZUBO_TERMINAL_MODE", "NO_COLOR"},
         {"0", "1", "2"}},
        {"zuboclock-skin.1.gz", {"TMPDIR", "TZ", "TZDIR"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const std::string page = Shown(c.page);
        const std::string environment = Section(page, "ENVIRONMENT");
        for (const std::string& variable : c.variables) EXPECT_TRUE(Lists(environment, variable)) << variable;
        EXPECT_NE(Section(page, "FILES").find("/usr/share/zuboclock/"), std::string::npos);
        const std::string statuses = Section(page, "EXIT STATUS");
        for (const std::string& status : c.statuses) EXPECT_TRUE(Lists(statuses, status)) << status;
    }
    // What zuboclock's page says of the exit statuses and the device folder.
    const std::string page = Shown("zuboclock.1.gz");
    const std::string statuses = Section(page, "EXIT STATUS");
    for (const char* told : {"--close with no clock running", "a script that could not run", "a bad script line"}) {
        EXPECT_NE(statuses.find(told), std::string::npos) << told;
    }
    const std::string device = Section(page, "THE DEVICE FOLDER");
    for (const char* told : {"My Documents/ZuboClock/ZuboClock.exe", "My Documents/ZuboClock/skins/ZuboClockData",
                             "My Documents/ZuboClock/skins/.offered", "An empty folder given with --device is made a device"}) {
        EXPECT_NE(device.find(told), std::string::npos) << told;
    }
    EXPECT_NE(Section(page, "DESCRIPTION").find("it draws in the terminal"), std::string::npos);
}

// The skins-off line of the page is the one the program writes, with DIR for the folder.
TEST(ManualPages, TheSkinsOffLineIsTheProgramsOwn) {
    if (!ManIsThere()) GTEST_SKIP() << "man is not installed: the manual pages are not shown";
    const zubo::test::ScratchFolder scratch;
    const fs::path device = scratch.Path() / "device";
    fs::create_directories(device / "notes");
    const zubo::test::ProgramRun run = zubo::test::RunProgram(
        ZUBO_BINARY_DIR "/zuboclock", {"--headless", "--device", device.string(), "--time", "10:00:00", "--screenshot",
                                       (scratch.Path() / "shot.png").string()},
        scratch.Environment());
    ASSERT_EQ(run.status, 0) << run.err;
    std::string line = run.err.substr(0, run.err.find('\n'));
    ASSERT_TRUE(line.ends_with(device.string())) << run.err;
    line.replace(line.size() - device.string().size(), device.string().size(), "DIR");
    EXPECT_NE(Section(Shown("zuboclock.1.gz"), "THE DEVICE FOLDER").find(line), std::string::npos) << line;
}

// The command lines of each page's EXAMPLES, a line ending in | joined to the next.
std::string ExampleScript(const std::string& page) {
    std::istringstream lines(Section(page, "EXAMPLES"));
    std::string script;
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with(std::string(14, ' '))) continue;
        script += line.substr(14) + (line.ends_with("|") ? " " : "\n");
    }
    return script;
}

// Every example of both pages runs on an installed copy (here in a prefix of its own, for /usr) for
// a user with a fresh home, one page after the other, and makes what it says.
TEST(ManualPages, TheExamplesWorkOnAnInstalledCopy) {
    if (!ManIsThere()) GTEST_SKIP() << "man is not installed: the manual pages are not shown";
    const zubo::test::ScratchFolder scratch;
    const fs::path prefix = scratch.Path() / "usr";
    const zubo::test::ProgramRun installed =
        zubo::test::RunProgram("cmake", {"--install", ZUBO_BINARY_DIR, "--prefix", prefix.string()}, scratch.Environment());
    ASSERT_EQ(installed.status, 0) << installed.out << installed.err;
    const fs::path work = scratch.Path() / "work";
    fs::create_directories(work);
    for (const Page& page : kPages) {
        SCOPED_TRACE(page.page);
        std::string script = ExampleScript(Shown(page.page));
        ASSERT_FALSE(script.empty());
        for (std::size_t at = 0; (at = script.find("/usr/share/", at)) != std::string::npos; at += prefix.string().size()) {
            script.replace(at, 4, prefix.string());
        }
        const zubo::test::ProgramRun ran = zubo::test::RunProgram(
            "/bin/sh", {"-e", "-c", "cd \"$1\"\n" + script, "sh", work.string()},
            zubo::test::Overridden(scratch.Environment(), {"PATH=" + (prefix / "bin").string() + ":/usr/bin:/bin"}));
        EXPECT_EQ(ran.status, 0) << script << ran.err;
        EXPECT_EQ(ran.err, "") << script;
    }
    const fs::path skins = scratch.Data() / "zuboclock/device/My Documents/ZuboClock/skins";
    for (const fs::path& made : {work / "face.png", work / "skin.png", work / "zenith.png", skins / "Blue Zenith/Main.bmp",
                                 skins / "Blue Zenith/Sprites.bmp"}) {
        EXPECT_TRUE(fs::exists(made)) << made;
    }
}

}  // namespace
