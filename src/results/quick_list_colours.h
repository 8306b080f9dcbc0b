#pragma once
// Colour values and the rules that pick a cell's colours.
//
// Colours are RGB values with red in the low byte, as Rgb(r, g, b) builds
// them. A cell's back colour comes from the first rule that applies: a text
// colour rule, the column's colour for filled cells, the cell's own colour, the
// column's colour, the grid's colour (a white grid tints every odd row). Its
// text colour is the cell's, the column's, the rule's, or white on dark and
// black on light back colours (CQuickList::CellBackColour / CellTextColour).

#include <algorithm>
#include <cstdint>
#include <string>

namespace kavelo {

constexpr int Rgb(int red, int green, int blue) { return red | (green << 8) | (blue << 16); }
constexpr int RedOf(int colour) { return colour & 0xFF; }
constexpr int GreenOf(int colour) { return (colour >> 8) & 0xFF; }
constexpr int BlueOf(int colour) { return (colour >> 16) & 0xFF; }

inline constexpr int kWhite = Rgb(255, 255, 255);
inline constexpr int kBlack = Rgb(0, 0, 0);
inline constexpr int kOddRowTint = Rgb(244, 244, 244);
inline constexpr int kResultGroupColour = Rgb(70, 70, 70);
inline constexpr int kDefaultSelectionBack = Rgb(51, 153, 255);
// Image of a group total cell; its own text colour shows only while the group is expanded.
inline constexpr int kTotalImage = 15;

// ((smallest of red, green, blue) x 16 + (largest) x 16 + 17) / 34, in whole numbers.
constexpr int Lightness(int colour) {
    const int smallest = std::min({RedOf(colour), GreenOf(colour), BlueOf(colour)});
    const int largest = std::max({RedOf(colour), GreenOf(colour), BlueOf(colour)});
    return (smallest * 16 + largest * 16 + 17) / 34;
}

constexpr bool IsDark(int colour) { return Lightness(colour) < 101; }

struct TextColourRule {
    std::string text;
    int back_colour;
    uint32_t text_colour;
};

}  // namespace kavelo
