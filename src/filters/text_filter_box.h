#pragma once
// The filter box of text columns: exact values and LIKE patterns.
//
// Two grids, as the panel shows them: 20 value rows ("exakter Wortlaut") and
// 14 pattern rows, each with starts-with, contains and ends-with cells and a
// "(nicht)" check box. Several words of one contains cell are joined with "+"
// and must all occur. A "*" typed in a pattern is a wildcard; "%" and "_"
// match themselves.
//
//   CTextFilterBox box(kDialectSQLite, UiLanguage::German);
//   box.ValueRow(0).value = "Meier";
//   box.PatternRow(0) = {false, "Mei", "er + ma", "n"};
//   ColumnFilter filter = box.GetFilter();
//   // description: "'Meier' ; 'Mei*er + ma*n'"
//   // condition:   "(~fieldname~ IN ('Meier') )\r\nOR\r\n(( ~fieldname~ LIKE 'Mei%' AND ... )\r\n)"
//
// SetFromDescription reads such a description back into the grids, so that a
// filtered column opens with its filter.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/ui_language.h"
#include "filters/column_filter.h"

namespace kavelo {

struct TextValueRow {
    bool negated = false;  // shown, but a value row is never negated
    std::string value;
};

struct TextPatternRow {
    bool negated = false;
    std::string starts_with;
    std::string contains;  // words joined by "+"
    std::string ends_with;

    bool Empty() const { return starts_with.empty() && contains.empty() && ends_with.empty(); }
};

class CTextFilterBox {
  public:
    static constexpr int kValueRows = 20;
    static constexpr int kPatternRows = 14;

    CTextFilterBox(int dialect, UiLanguage language);

    void SetDialect(int dialect) { dialect_ = dialect; }
    int Dialect() const { return dialect_; }
    UiLanguage Language() const { return language_; }
    void SetLanguage(UiLanguage language) { language_ = language; }

    // Column captions of the grids: row label, "(nicht)", then the text cells.
    std::vector<std::string> ValueGridCaptions() const;
    std::vector<std::string> PatternGridCaptions() const;
    // "1." to "20." / "1." to "14.".
    static std::string RowLabel(int row);

    TextValueRow& ValueRow(int row) { return values_.at(static_cast<size_t>(row)); }
    const TextValueRow& ValueRow(int row) const { return values_.at(static_cast<size_t>(row)); }
    TextPatternRow& PatternRow(int row) { return patterns_.at(static_cast<size_t>(row)); }
    const TextPatternRow& PatternRow(int row) const { return patterns_.at(static_cast<size_t>(row)); }

    // Empties both grids.
    void Clear();

    // The filter of the current rows; a condition shorter than 2 characters
    // when no cell is filled.
    ColumnFilter GetFilter() const;

    // Fills the grids from a description written by GetFilter. Entries without
    // "*" become value rows, entries with "*" pattern rows (a leading "<> "
    // negated); entries beyond the rows of a grid are dropped.
    void SetFromDescription(std::string_view description);

  private:
    // The LIKE condition of one pattern part, e.g. "~fieldname~ LIKE 'Mei%'".
    std::string LikeCondition(bool negated, std::string_view before, std::string_view pattern,
                              std::string_view after) const;
    // The row's condition parts joined by " AND "; empty when the row has none.
    std::string PatternRowCondition(const TextPatternRow& row) const;

    int dialect_;
    UiLanguage language_;
    std::array<TextValueRow, kValueRows> values_;
    std::array<TextPatternRow, kPatternRows> patterns_;
};

}  // namespace kavelo
