// Reading the numbers behind result cells: plain SQLite texts and numberFormated texts.

#include "results/cell_number.h"

#include <gtest/gtest.h>

#include <cmath>

#include "db/number_format.h"

namespace kavelo::test {
namespace {

// Without a format, commas are skipped and trailing text such as % is not counted; an empty or
// non-numeric text gives 0, counted as whole. With a format its own marks are used: under #.###,00
// the text 1.234,57 EUR reads as 1234.57.
TEST(CellNumber, PlainAndFormattedTexts) {
    struct Case {
        const char* text;
        const char* format;
        double value;
        bool whole;
    };
    const Case cases[] = {
        {"1234.5", "", 1234.5, false},
        {"1,234.5", "", 1234.5, false},  // "," ignored
        {"3.0", "", 3, true},
        {"-7", "", -7, true},
        {"1.0e+20", "", 1e20, false},
        {"12.50 %", "", 12.5, false},
        {"", "", 0, true},
        {"abc", "", 0, true},
        {"1.234,57 EUR", "#.###,00 EUR", 1234.57, false},
        {"€ -1.234,57", "€ #.###,00", -1234.57, false},
        {"1.000.000,00", "#.###,00", 1000000, true},
        {"1.200", "#.###!100", 1200, true},
        {"1234,56789", "#,*", 1234.56789, false},
        {"12,5 %", "#,0 %", 12.5, false},
        {"-inf", "#.###", -INFINITY, false},
    };
    for (const Case& c : cases) {
        const CellNumber number = ReadCellNumber(c.text, c.format);
        EXPECT_DOUBLE_EQ(number.value, c.value) << c.text;
        EXPECT_EQ(number.is_whole, c.whole) << c.text;
    }
    // Formats that keep every digit of the value read back what numberFormated wrote.
    for (const char* format : {"#.###,00 EUR", "€ #.###,00", "#,00", "$ #.###,*", "#.###,00 kg"}) {
        for (const double value : {0.0, 1.5, -2.25, 1234567.75, 98765.0}) {
            EXPECT_DOUBLE_EQ(ReadCellNumber(FormatNumberText(value, format), format).value, value)
                << FormatNumberText(value, format);
        }
    }
}

// 9007199254740993 is 2^53 + 1, which a double cannot hold, so the sum must stay an integer:
// 3000000000 + 4000000000 + 9007199254740993 = 9007206254740993.
TEST(CellNumber, SumsStayExactBeyondThirtyTwoAndFiftyThreeBits) {
    CNumberSum sum;
    for (const char* text : {"3000000000", "4000000000", "9007199254740993"})
        sum.Add(ReadCellNumber(text, ""));
    ASSERT_TRUE(sum.IsWhole());
    EXPECT_EQ(sum.Whole(), 9007206254740993);

    // Overflowing 64 bits or a fraction leaves the exact sum; the value goes on.
    CNumberSum large;
    // The largest 64-bit integer plus 1 overflows, so the whole sum is given up and Value keeps
    // about 2^63.
    large.Add(ReadCellNumber("9223372036854775807", ""));
    large.Add(ReadCellNumber("1", ""));
    EXPECT_FALSE(large.IsWhole());
    EXPECT_NEAR(static_cast<double>(large.Value()), 9223372036854775808.0, 1e4);
    CNumberSum mixed;
    mixed.Add(ReadCellNumber("2", ""));
    mixed.Add(ReadCellNumber("0.5", ""));
    EXPECT_FALSE(mixed.IsWhole());
    EXPECT_DOUBLE_EQ(static_cast<double>(mixed.Value()), 2.5);
}

}  // namespace
}  // namespace kavelo::test
