#pragma once
// Number output formats: the text that numberFormated writes for a number column.
//
// A format is an optional prefix (a currency sign and a blank), "#" or "#.###"
// (thousands grouped with "."), a decimals part and an optional suffix:
//
//   FormatNumberText(1234.56789, "#,00")          -> "1234,57"
//   FormatNumberText(1234.56789, "#.###,00 EUR")  -> "1.234,57 EUR"
//   FormatNumberText(1234.56789, "€ #.###,*")     -> "€ 1.234,56789"
//   FormatNumberText(1234.56789, "#.###!100")     -> "1.200"
//
// Decimals part: "," and one "0" per decimal place; ",*" for every decimal the
// number has (its shortest text, at most 15 significant digits and without the
// noise that sums of binary fractions leave: see FloatNumberText); "!" and a
// whole number to round to a multiple of that number; nothing for no decimals.
// The decimal mark is always ",", whatever the process locale.
//
// Rounding is half away from zero, applied to the shortest decimal text of the
// value, so 2.675 with ",00" gives "2,68" although the stored double lies just
// below 2.675. A negative number keeps its "-" directly before its digits, after
// the prefix ("€ -1.234,57"); a value that rounds to zero is written without a
// sign (-0.4 with "#" gives "0"). Infinite values are written "inf" or "-inf"
// in place of the digits.
//
// A format without "#" is not a number format: the value is written as by
// "#,*". Whatever follows the decimals part is the suffix, taken as it is.

#include <string>
#include <string_view>

namespace kavelo {

std::string FormatNumberText(double value, std::string_view format);

// A floating-point value as plain number text ("." before the fraction, no
// grouping, no exponent) with at most 15 significant digits, and fewer where
// the last ones only move the value by less than a 10^12th of it: sums of
// binary fractions leave such noise (6630.26999999977 reads "6630.27",
// 0.1 + 0.2 reads "0.3"). Values with more real digits than that show rounded.
std::string FloatNumberText(double value);

}  // namespace kavelo
