/*
 * Decides whether a whole name fits a pattern in one left-to-right scan that compares letters by
 * their lower case, without recursion or allocation.
 */
#include "platform/files/wildcard_match.h"

#include <cwctype>

namespace zubo::device {

namespace {

bool SameLetter(wchar_t first, wchar_t second) {
    return std::towlower(static_cast<wint_t>(first)) == std::towlower(static_cast<wint_t>(second));
}

}  // namespace

bool MatchesWildcard(std::wstring_view pattern, std::wstring_view name) {
    // Greedy matching with one back-track point: the last star seen and where its run ended.
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t star = std::wstring_view::npos;
    std::size_t starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == L'?' || (pattern[p] != L'*' && SameLetter(pattern[p], name[n])))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == L'*') {
            star = p++;
            starName = n;
        } else if (star != std::wstring_view::npos) {
            // The star takes one more character and the pattern after it starts again: *ab on aab
            // fails at the second a, then matches from there.
            p = star + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == L'*') ++p;
    return p == pattern.size();
}

}  // namespace zubo::device
