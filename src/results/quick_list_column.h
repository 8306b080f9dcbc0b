#pragma once
// Grid columns and the type texts that give them their kind.
//
// A column is added with a type text that decides how its cells are filled and
// shown:
//
//   ""                 text, shown as it is
//   "checkbox"         check images from "0", "1", "-", "+"
//   "number"           integer number, German number text, right-aligned, summed
//   "double2"          decimal number with 2 decimals, right-aligned, summed
//   "interval;100"     the range v - (v + 99) for the value v
//   "multiTextRow"     one row per line of the value
//   ": A // B"         ratio A / B of two other columns (": A %% B": A x 100 / B)
//   "{0:nein;1:ja}"    value list: the text listed for the cell's number
//   anything else      a date in that format code ("dd.mm.yyyy", "mmmm yyyy"...)

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "results/quick_list_item.h"

namespace kavelo {

enum class ColumnAlignment { Left = 0, Right = 1, Centre = 2 };

enum class ColumnKind : int {
    Text = 0,
    Date = 11,
    Checkbox = 12,
    Integer = 13,
    Decimal = 14,
    MultiTextRow = 15,
    Interval = 16,
    Ratio = 20,
};

enum class SummaryMode : int { None = 0, Sum = 1, Average = 2, Minimum = 3, Maximum = 4 };

struct ColumnValueText {
    long long value = 0;
    std::string text;
};

// What a type text means.
struct ColumnType {
    ColumnKind kind = ColumnKind::Text;
    std::string format;            // date format code (Date)
    int decimals = 0;              // Decimal
    long long interval_width = 0;  // Interval
    std::string ratio_first;       // Ratio: source columns by caption or index
    std::string ratio_second;
    bool ratio_percent = false;
    bool has_value_list = false;
    std::vector<ColumnValueText> value_list;
    SummaryMode summary = SummaryMode::None;
    // The alignment the type imposes, or nothing for the caller's.
    std::optional<ColumnAlignment> alignment;
};

ColumnType ParseColumnType(std::string_view type_text);

inline bool IsNumberKind(ColumnKind kind) { return kind == ColumnKind::Integer || kind == ColumnKind::Decimal; }

struct QuickListColumn {
    std::string caption;
    std::string type_text;  // as given to AddColumn
    ColumnType type;        // parsed from type_text
    int width = 0;          // 0: hidden
    int min_width = 0;
    int max_width = 0;
    ColumnAlignment alignment = ColumnAlignment::Left;
    bool tab_leaves = false;  // Tab moves to the next control instead of the next column
    int back_colour = kNoColour;
    int filled_back_colour = kNoColour;  // for cells with text or a first image above 0
    uint32_t text_colour = kDefaultTextColour;
    int font = 0;

    ColumnKind Kind() const { return type.kind; }
    // The listed text for `value`, or nullptr.
    const std::string* ValueText(long long value) const;
};

}  // namespace kavelo
