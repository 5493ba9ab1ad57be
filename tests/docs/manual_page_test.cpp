#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/support/program_run.h"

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

}  // namespace
