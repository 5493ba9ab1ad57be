#pragma once
// Running the system's checkers (lintian, appstreamcli) from a test: whether one is there, and what
// in its report counts against what it checked.
#include <cstdlib>
#include <sstream>
#include <string>

namespace zubo::test {

// Whether the shell finds the program on the test's PATH.
inline bool ToolIsInstalled(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// The lines of a checker's report that are errors or warnings ("E: ..." and "W: ...").
inline std::string ErrorsAndWarnings(const std::string& report) {
    std::istringstream lines(report);
    std::string found;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("E: ") || line.starts_with("W: ")) found += line + "\n";
    }
    return found;
}

}  // namespace zubo::test
