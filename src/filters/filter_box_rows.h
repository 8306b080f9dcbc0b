#pragma once
// The grid rows the date and the number box share.

#include <string>

namespace kavelo {

// One row of a range grid: minimum, maximum and its "(not)" box.
struct FilterRangeRow {
    std::string minimum;
    std::string maximum;
    bool negated = false;
};

// True when `row` is one of a grid's `rows` rows.
inline bool ValidGridRow(int row, int rows) { return row >= 0 && row < rows; }

// The text a reader gets for a row the grid does not have.
inline const std::string& NoCellText() {
    static const std::string empty;
    return empty;
}

}  // namespace kavelo
