#pragma once
// Row identifiers of the query tree and the filter tree. Saved query files
// store rows with these identifiers, so they never change.

namespace kavelo {

// Query tree.
inline constexpr int kSelectedColumnsNode = 90;
inline constexpr int kSortNode = 400;
inline constexpr int kSortRow = 130;
// A selected column's row identifier is its format kind.
inline constexpr int kFormatPlain = 0;
inline constexpr int kFormatDate = 2;
inline constexpr int kFormatNumber = 3;

// Filter tree.
inline constexpr int kFilteredColumnsNode = 100;
inline constexpr int kFirstCriterionGroup = 201;
inline constexpr int kLastCriterionGroup = 206;
inline constexpr int kFilterRow = 150;

// Cells of a selected-column row.
inline constexpr int kCellExpression = 0;
inline constexpr int kCellAlias = 1;
inline constexpr int kCellAggregate = 2;
inline constexpr int kCellTableIndex = 3;
inline constexpr int kCellFormat = 4;
inline constexpr int kCellFormatKind = 5;
// The tree entry a row's column was picked under, as its join path in words;
// empty for the table's first entry (and in files that predate the cell).
inline constexpr int kCellJoinPath = 6;
// Cells of a sort row.
inline constexpr int kCellSortOrder = 4;
// Cells of a filter row.
inline constexpr int kCellDescription = 1;
inline constexpr int kCellCondition = 2;
inline constexpr int kCellFilterJoinPath = 4;

// The byte that ends a formula field's name in a column expression.
inline constexpr char kFormulaEnd = '\x01';
inline constexpr const char* kFormulaMarker = "!Formula!";

}  // namespace kavelo
