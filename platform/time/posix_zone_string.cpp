#include "platform/time/posix_zone_string.h"

#include <cctype>

namespace zubo::device {

namespace {

// Reads a POSIX zone string from left to right; each part returns false when it is not there.
class ZoneStringReader {
public:
    explicit ZoneStringReader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return at_ == text_.size(); }
    bool Next(char c) const { return !AtEnd() && text_[at_] == c; }
    bool Take(char c) {
        if (!Next(c)) return false;
        ++at_;
        return true;
    }
    // Three or more letters, or three or more letters, digits and signs inside < >.
    bool Name() {
        const std::size_t start = at_;
        if (Take('<')) {
            while (!AtEnd() && (IsAlnum() || Next('+') || Next('-'))) ++at_;
            return at_ - start >= 4 && Take('>');
        }
        while (!AtEnd() && std::isalpha(static_cast<unsigned char>(text_[at_]))) ++at_;
        return at_ - start >= 3;
    }
    // [+|-]hh[:mm[:ss]]: up to 24 hours for an offset, up to 167 for the time of a change.
    bool Time(int largestHours) {
        if (!Take('-')) Take('+');
        if (!Number(largestHours)) return false;
        for (int part = 0; part < 2 && Take(':'); ++part) {
            if (!Number(59)) return false;
        }
        return true;
    }
    // Mm.w.d, Jn or n, then an optional /time.
    bool Day() {
        bool valid = false;
        if (Take('M')) {
            valid = Number(12, 1) && Take('.') && Number(5, 1) && Take('.') && Number(6);
        } else if (Take('J')) {
            valid = Number(365, 1);
        } else {
            valid = Number(365);
        }
        return valid && (!Take('/') || Time(167));
    }

private:
    bool IsAlnum() const { return std::isalnum(static_cast<unsigned char>(text_[at_])) != 0; }

    // One to three digits whose value lies in smallest ... largest.
    bool Number(int largest, int smallest = 0) {
        int value = 0;
        const std::size_t start = at_;
        while (!AtEnd() && std::isdigit(static_cast<unsigned char>(text_[at_])) && at_ - start < 3) {
            value = value * 10 + (text_[at_++] - '0');
        }
        return at_ > start && value >= smallest && value <= largest;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

bool IsPosixZoneString(std::string_view text) {
    ZoneStringReader reader(text);
    if (!reader.Name() || !reader.Time(24)) return false;
    if (reader.AtEnd()) return true;
    if (!reader.Name()) return false;
    // The summer offset may be left out (an hour ahead), and so may the rules (the C library's own).
    if (!reader.AtEnd() && !reader.Next(',') && !reader.Time(24)) return false;
    if (reader.AtEnd()) return true;
    return reader.Take(',') && reader.Day() && reader.Take(',') && reader.Day() && reader.AtEnd();
}

}  // namespace zubo::device
