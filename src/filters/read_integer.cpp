/*
 * Reads the leading integer of a text and reports how many characters it used, so callers can
 * continue parsing after the number. Digits are added one at a time with a saturating step.
 */
#include "filters/read_integer.h"

#include <limits>

namespace kavelo {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

long long AppendDigit(long long value, char digit) {
    constexpr long long kMax = std::numeric_limits<long long>::max();
    const int d = digit - '0';
    // Stops at the long long maximum before value * 10 + d can overflow. Once there, further
    // digits keep it at the maximum.
    if (value > (kMax - d) / 10) return kMax;
    return value * 10 + d;
}

}  // namespace

ReadIntegerResult ReadInteger(std::string_view text, bool skip_thousands_points) {
    size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '+')) ++pos;

    long long value = 0;
    bool negative = false;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (IsDigit(c)) {
            value = AppendDigit(value, c);
        } else if (c == '-' && value == 0) {
            negative = true;
        } else if (c == '.') {
            // Without thousands points, a "." ends the number even before any digit: "0.5" reads
            // {0, 1}.
            if (!skip_thousands_points) break;
        } else if (value != 0) {
            break;
        } else {
            // Reports the position reached, so "0x" reads {0, 1} and "abc" reads {0, 0}.
            return {0, pos};
        }
    }
    return {negative ? -value : value, pos};
}

}  // namespace kavelo
