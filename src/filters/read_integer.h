#pragma once
// The number reader that filters, formulas and the date library share.
//
// It reads the leading whole number of a typed text the way users type it in
// the filter boxes: blanks and "+" before the number are skipped, "-" makes it
// negative, and a "." either ends the number (dates such as "25.01.18") or is
// passed over as a thousands point ("1.000"):
//
//   ReadInteger("25.01.18", false)  -> {25, 2}
//   ReadInteger(" 1.000 m", true)   -> {1000, 6}
//   ReadInteger("abc", false)       -> {0, 0}

#include <cstddef>
#include <string_view>

namespace kavelo {

struct ReadIntegerResult {
    long long value = 0;
    // Characters consumed, so that a caller can go on reading after the number.
    // The character that ended the number is not consumed.
    size_t length = 0;
};

// A "-" counts only while nothing but zeros has been read ("10-20" reads 10).
// Any other character ends the number once it is non-zero; before that the
// text is not a number and the value is 0. Values beyond the range of long
// long stop growing at its limit.
ReadIntegerResult ReadInteger(std::string_view text, bool skip_thousands_points);

}  // namespace kavelo
