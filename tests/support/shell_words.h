#pragma once
// Words on a command line that sh reads: quoted for a script, and split again from a test's text.
#include <string>
#include <vector>

namespace zubo::test {

// The word in single quotes, as sh reads it back whatever it holds.
inline std::string ShellQuoted(const std::string& word) {
    std::string quoted = "'";
    for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// NAME=value settings as the words that set them before a command in sh, each followed by a space.
inline std::string ShellAssignments(const std::vector<std::string>& settings) {
    std::string words;
    for (const std::string& setting : settings) {
        const std::size_t equals = setting.find('=');
        words += setting.substr(0, equals + 1) + ShellQuoted(setting.substr(equals + 1)) + " ";
    }
    return words;
}

// The words of a line as sh splits them, for words that are plain, single-quoted or escaped with a
// backslash (as ShellQuoted writes them).
inline std::vector<std::string> ShellWords(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        if (c == '\'') {
            const std::size_t end = line.find('\'', i + 1);
            word += line.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
            i = end == std::string::npos ? line.size() : end;
        } else if (c == '\\' && i + 1 < line.size()) {
            word += line[++i];
        } else {
            word += c;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

}  // namespace zubo::test
