#pragma once
// How cell texts are turned into what the grid shows and stores.
//
//   GermanNumberText("1234.50", std::nullopt)  -> "1.234,5"   (integer column)
//   GermanNumberText("3.5", 2)                 -> "3,50"      (decimal column)
//   GermanNumberText("abc", 2)                 -> "abc"       (not a number: unchanged)
//   IntervalText("200", 100)                   -> "200 - 299"
//   DateCellText("2018-01-25", "dd.mm.yyyy")   -> "25.01.2018"
//   CheckImageForValue("1")                    -> 1

#include <optional>
#include <string>
#include <string_view>

namespace kavelo {

enum class NumberFormatting { Apply, Skip };

// A cell's display text as drawn.
struct CellLayout {
    std::string text;            // in the cell, by the column's alignment
    std::string spill;           // first column, after 0x01: across the following columns
    std::string right_text;      // first column, after a tab: right-aligned or from right_position
    int right_position = -1;     // the grid's fixed tab position, -1 right-aligned
    bool hidden = false;         // a text beginning with 0xFE 0xFF is not shown
};

// The number a cell text holds: an optional sign, digits, an optional "."
// and fraction digits, nothing else. Nothing for any other text.
std::optional<double> ParseCellNumber(std::string_view text);

// German number text of a stored number. Texts that are empty, begin with a
// character above "9" or are no plain number stay unchanged. An integer part of
// 4 to 9 digits gets "." every three digits; "," separates the fraction.
// `decimals` nothing (integer columns): trailing fraction zeros dropped, and the
// fraction when nothing remains; otherwise the fraction padded or cut to that
// many digits (none for 0). A floating-point value's text first loses the
// binary noise of its last digits (FloatNumberText): "4375.84999999988" with 2
// decimals shows "4.375,85".
std::string GermanNumberText(std::string_view text, std::optional<int> decimals);

// "v - (v + width - 1)" in German number text; other texts unchanged.
std::string IntervalText(std::string_view value, long long width);

// A date value shown in a date format code: SQL date texts ("2018-01-25",
// "2018-01-25 14:07:09", "08:30") keep their time; a plain number is a day
// number (its whole part); other typed dates are parsed; empty stays empty and
// texts that are no date stay unchanged.
std::string DateCellText(std::string_view value, std::string_view format);

// Check image of a checkbox value: "0" 0, "1" 1, "-" 20, "+" 21, anything else -10.
int CheckImageForValue(std::string_view value);

// Orders two sort texts of a column: numbers as numbers in number columns,
// dates as dates in date columns (ahead of texts that are none), other texts
// ignoring case. Negative, 0 or positive.
int CompareSortTexts(bool numbers, bool dates, std::string_view a, std::string_view b);

}  // namespace kavelo
