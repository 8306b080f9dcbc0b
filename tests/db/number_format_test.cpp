/*
 * Checks how numbers are written under the number box's format strings. "#" stands for the number,
 * "." after it groups thousands, and "," with zeros fixes the decimals while ",*" keeps every real
 * digit. "!n" rounds to a multiple of n, and text before or after stays as prefix and suffix.
 * FloatNumberText removes the binary noise from REAL values. All of it is independent of the
 * process locale.
 */
#include "db/number_format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>

namespace kavelo {
namespace {

// One expectation: a value, a format string and the exact text it must give.
struct NumberCase {
    double value;
    const char* format;
    const char* expected;
};

// Checks every case, and names the value and the format when one fails.
void ExpectFormats(const NumberCase* begin, const NumberCase* end) {
    for (const NumberCase* c = begin; c != end; ++c) {
        EXPECT_EQ(FormatNumberText(c->value, c->format), c->expected)
            << c->value << " with '" << c->format << "'";
    }
}

// For example, "#.###!100" on 1234.56789 takes the nearest multiple of 100, 1200, and groups it as
// "1.200". With "!10000" the nearest multiple is 0.
TEST(NumberFormat, WritesTheFormatsOfTheNumberBox) {
    const NumberCase cases[] = {
        {1234.56789, "#,00", "1234,57"},
        {1234.56789, "#.###,00 EUR", "1.234,57 EUR"},
        {1234.56789, "#.###!100", "1.200"},
        {1234.56789, "€ #.###,*", "€ 1.234,56789"},
        {1234.56789, "#", "1235"},
        {1234567.891, "#.###", "1.234.568"},
        {1234.56789, "#,*", "1234,56789"},
        {1234.56789, "#.###,* EUR", "1.234,56789 EUR"},
        {1234.56789, "$ #.###,0", "$ 1.234,6"},
        {1234.56789, "£ #.###,000", "£ 1.234,568"},
        {1234.56789, "¥ #.###", "¥ 1.235"},
        {1234.56789, "#.###,0000 cm", "1.234,5679 cm"},
        {1234.56789, "#.### Meter", "1.235 Meter"},
        {1234.56789, "#.###!10 km", "1.230 km"},
        {1234.56789, "#!1000", "1000"},
        {1234.56789, "#.###!10000", "0"},
    };
    ExpectFormats(std::begin(cases), std::end(cases));
}

// Rounding is applied to the digits that are shown. So 999.995 carries over to "1000,00", and with
// "!100" the value 1450 gives "1.500" while 1449.9 gives "1.400".
TEST(NumberFormat, RoundsHalfAwayFromZeroOnTheShownDigits) {
    const NumberCase cases[] = {
        {2.5, "#", "3"},
        {-2.5, "#", "-3"},
        {2.675, "#,00", "2,68"},  // the double lies just below 2.675
        {0.125, "#,00", "0,13"},
        {999.995, "#,00", "1000,00"},
        {999999.5, "#.###", "1.000.000"},
        {0.05, "#,0", "0,1"},
        {0.004, "#,00", "0,00"},
        {0.006, "#,00", "0,01"},
        {1500, "#!1000", "2000"},
        {-1500, "#!1000", "-2000"},
        {1450, "#.###!100", "1.500"},
        {1449.9, "#.###!100", "1.400"},
    };
    ExpectFormats(std::begin(cases), std::end(cases));
}

// The minus sign goes after any prefix and directly before the digits. A value that rounds to
// zero, such as -40 under "!100" or -0.4 under "#", is written as 0 with no sign.
TEST(NumberFormat, WritesSignsAfterThePrefixAndNeverMinusZero) {
    const NumberCase cases[] = {
        {-1234.5, "€ #.###,00", "€ -1.234,50"},
        {-1234.5, "#.###,00 EUR", "-1.234,50 EUR"},
        {-0.4, "#", "0"},
        {-0.004, "#,00", "0,00"},
        {-0.0, "#,*", "0"},
        {-40, "#.###!100", "0"},
        {-0.5, "#,*", "-0,5"},
    };
    ExpectFormats(std::begin(cases), std::end(cases));
}

// No exponent form is used: 1e20 gets every digit grouped, and 0.000001 is written out in full.
// 9007199254740993 cannot be held in a double, so it arrives and prints as ...992.
TEST(NumberFormat, WritesLargeSmallAndWholeNumbersInFull) {
    const NumberCase cases[] = {
        {0, "#,00", "0,00"},
        {0, "#,*", "0"},
        {12, "#,*", "12"},
        {100, "#.###", "100"},
        {1000, "#.###", "1.000"},
        {123456, "#.###,00", "123.456,00"},
        {1e20, "#.###", "100.000.000.000.000.000.000"},
        {0.000001, "#,*", "0,000001"},
        {0.1 + 0.2, "#,*", "0,3"},  // binary noise is no decimal of the number
        {9007199254740993.0, "#", "9007199254740992"},
    };
    ExpectFormats(std::begin(cases), std::end(cases));
}

// Sums of REAL columns as SQLite returns them: the noise of binary fractions
// goes, at most 15 significant digits stay; whole numbers keep every digit.
TEST(FloatNumberText, DropsBinaryNoiseAndKeepsRealDigits) {
    // Each pair is a double and its cleaned text, with a point as the decimal separator and no
    // grouping.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {6630.26999999977, "6630.27"},
        {67416.5099999921, "67416.51"},
        {33489.4700000052, "33489.47"},
        {-4375.84999999988, "-4375.85"},
        {0.1 + 0.2, "0.3"},
        {1234.56789, "1234.56789"},
        {0.000123456789, "0.000123456789"},
        // Digits past a 10^12th of the value cannot be told from noise.
        {1.0 / 3.0, "0.333333333333"},
        {123456.789012345678, "123456.7890123"},
        {9007199254740992.0, "9007199254740992"},
        {-0.0, "0"},
        {2.5e-7, "0.00000025"},
    };
    for (const auto& c : cases) EXPECT_EQ(FloatNumberText(c.value), c.text) << c.text;
    // Formats round the clean digits.
    EXPECT_EQ(FormatNumberText(4375.84999999988, "#.###,0"), "4.375,9");
    EXPECT_EQ(FormatNumberText(4375.84999999988, "#.###,*"), "4.375,85");
}

// No format makes the call fail. Whatever follows the recognised parts becomes the suffix, and
// infinities are written as "inf" with their sign, keeping any prefix and suffix.
TEST(NumberFormat, TakesMalformedFormatsLeniently) {
    const double inf = std::numeric_limits<double>::infinity();
    const NumberCase cases[] = {
        // No "#": written as "#,*".
        {1234.56789, "", "1234,56789"},
        {1234.56789, "abc", "1234,56789"},
        // "!" without a number, "," without zeros: no decimals.
        {1234.56789, "#!", "1235"},
        {1234.56789, "#,", "1235"},
        // The rest is the suffix as it is.
        {1234.56789, "#x", "1235x"},
        {inf, "#,00 EUR", "inf EUR"},
        {-inf, "€ #", "€ -inf"},
    };
    ExpectFormats(std::begin(cases), std::end(cases));
}

// A German locale would change the separators of printf. The expected texts must stay the same,
// and the saved locale is restored at the end.
TEST(NumberFormat, IgnoresTheProcessLocale) {
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale on this machine";
    EXPECT_EQ(FormatNumberText(1234.56789, "#.###,00"), "1.234,57");
    EXPECT_EQ(FormatNumberText(1234.56789, "#,*"), "1234,56789");
    std::setlocale(LC_ALL, previous.c_str());
}

}  // namespace
}  // namespace kavelo
