#include "filters/read_integer.h"

#include <gtest/gtest.h>

#include <limits>

namespace kavelo {
namespace {

struct ReadIntegerCase {
    const char* text;
    bool skip_thousands_points;
    long long value;
    size_t length;
};

TEST(ReadInteger, ReadsTheLeadingNumber) {
    const ReadIntegerCase cases[] = {
        {"25.01.18", false, 25, 2},  // a point ends the number
        {"1.000", false, 1, 1},
        {"1.000.000 m", true, 1000000, 9},  // thousands points passed over
        {"  +42x", false, 42, 5},           // leading blanks and "+" skipped
        {"-5", false, -5, 2},
        {"007", false, 7, 3},
        {"0-12", false, -12, 4},  // a "-" after zeros still counts
        {"10-20", false, 10, 2},  // a "-" after a digit ends the number
        {" 12 34", false, 12, 3},
        {"", false, 0, 0},
        {"abc", false, 0, 0},  // not a number before any digit
        {"0x5", false, 0, 1},
        {"- 5", false, 0, 1},
        {".5", false, 0, 0},
        {"99999999999999999999999", false, std::numeric_limits<long long>::max(), 23},
    };
    for (const ReadIntegerCase& c : cases) {
        const ReadIntegerResult result = ReadInteger(c.text, c.skip_thousands_points);
        EXPECT_EQ(result.value, c.value) << c.text;
        EXPECT_EQ(result.length, c.length) << c.text;
    }
}

}  // namespace
}  // namespace kavelo
