#pragma once
// The number filter box (`CVelmar_GUI_NumberDlg`): the logic behind the panel
// that filters a number column by exact values and ranges and offers the
// column's output format. Its state mirrors the panel's controls; the Qt panel
// only shows it and hands the user's input back.
//
//   CNumberFilterBox box(UiLanguage::German);
//   box.SetValue(0, "5");
//   box.SetValue(1, "1.234,5");
//   box.SetRangeMaximum(0, "100");
//   box.SetRangeNegated(0, true);
//   ColumnFilter filter = box.GetFilter();
//   // description "5 ; 1.234,5 ; nicht <= 100"
//   // condition   "(~fieldname~ IN (5, 1234.5) )\r\nOR\r\n(( NOT ~fieldname~ <= 100 )\r\n)"
//   box.SelectRounding(4);              // "2 Kommastellen"
//   box.SelectOutputFormat(3);
//   box.GetOutputFormat();              // "#.###,00 EUR"
//
// Number cells hold only numbers: an optional sign, digits, a decimal comma or
// point and thousands points. Anything else is refused with a message, so no
// typed text can reach the SQL condition. The cell and the description keep
// the number as typed; the condition gets it in SQL's form, "1234.5":
//   - a "," is the decimal mark, and every "." before it is a thousands point
//     ("1.234,5", "1234,5");
//   - without a ",", several "." are thousands points ("1.234.567"), and one
//     "." is the decimal point ("1234.5", "0.125", "1.5"), except where it
//     groups thousands ("1.234", "12.345"): there the German interface reads a
//     thousands point (1234) and the English one a decimal point (1.234);
//   - thousands points must group digits by three ("1.23,5" is refused).
// The examples of the output formats come from the SQL function numberFormated,
// run on a read-only connection to the settings database.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/ui_language.h"
#include "filters/column_filter.h"
#include "filters/filter_box_rows.h"

namespace kavelo {

struct RoundingRow {
    std::string text;
    std::string decimals;  // the decimals part of the format texts
    // Decimal places (0 to 4), minus the interval (-10 ... -1,000,000), 999 for
    // "not rounded", the largest int for a heading.
    int places = 0;
    bool heading = false;
};

struct NumberOutputFormatRow {
    std::string group;    // "Währungsformate" on the first row of a group, empty otherwise
    std::string format;   // the format text numberFormated receives
    std::string example;  // 1234.56789 written by the format
};

class CNumberFilterBox {
  public:
    static constexpr int kValueRows = 20;
    static constexpr int kRangeRows = 20;
    static constexpr int kRoundingRows = 14;
    static constexpr int kOutputFormatRows = 10;

    // `settings_path`: the settings database the examples are computed on.
    explicit CNumberFilterBox(UiLanguage language, std::string settings_path = DefaultSettingsPath());
    static std::string DefaultSettingsPath();

    UiLanguage Language() const { return language_; }
    void SetLanguage(UiLanguage language);

    // "Filterbox für Zahl: %s" with the column's caption.
    void SetColumnCaption(std::string_view caption) { column_caption_ = caption; }
    const std::string& ColumnCaption() const { return column_caption_; }
    std::string Heading() const;

    // ---- Captions ----
    static std::string RowLabel(int row);  // "1." ...
    // Row label, "(nicht)", "genau".
    std::vector<std::string> ValueColumnCaptions() const;
    // Row label, "(nicht)", "von", "bis".
    std::vector<std::string> RangeColumnCaptions() const;
    std::string RoundingCaption() const;        // "Rundung"
    std::string RoundingColumnCaption() const;  // "Ausgabe"
    std::string OutputFormatCaption() const;    // "Ausgabeformat"
    // "Format", "Beispiel".
    std::vector<std::string> OutputFormatColumnCaptions() const;

    // ---- Values and ranges ----
    const std::string& Value(int row) const;
    // An empty text empties the cell; a number is kept as typed (without outer
    // blanks); anything else is refused with a message and the cell keeps what
    // it held. False when refused or the row does not exist.
    bool SetValue(int row, std::string_view text);
    bool ValueNegated(int row) const;  // shown, not used by the filter
    void SetValueNegated(int row, bool negated);
    const std::string& RangeMinimum(int row) const;
    const std::string& RangeMaximum(int row) const;
    bool SetRangeMinimum(int row, std::string_view text);  // as SetValue
    bool SetRangeMaximum(int row, std::string_view text);
    bool RangeNegated(int row) const;
    void SetRangeNegated(int row, bool negated);

    // ---- Rounding and output format ----
    std::vector<RoundingRow> RoundingRows() const;
    int SelectedRounding() const { return selected_rounding_; }
    // Selecting a heading selects the row below it. Rebuilds the output-format
    // list, keeping its selected row. False for a row that does not exist.
    bool SelectRounding(int row);
    const std::vector<NumberOutputFormatRow>& OutputFormatRows() const { return output_formats_; }
    int SelectedOutputFormat() const { return selected_output_format_; }
    bool SelectOutputFormat(int row);
    // The format text of the selected output-format row.
    std::string GetOutputFormat() const;

    // ---- The filter ----
    ColumnFilter GetFilter() const;
    void Clear();
    // Fills the grids from a description written by GetFilter, in either
    // language. Entries that are no numbers (such as "leer") are passed over.
    void SetFromDescription(std::string_view description);
    // The same for the filter row's description cell, "<caption>: <description>":
    // the caption and ": " are skipped first (up to the first ": " when the
    // text does not begin with the caption set for the box).
    void SetFromFilterRowDescription(std::string_view cell_text);

    // A typed number in SQL's form ("1.234,5" -> "1234.5"), or nothing when the
    // text is not a number (see the header comment for the rules).
    static std::optional<std::string> SqlNumber(std::string_view typed, UiLanguage language);

  private:
    using RangeRow = FilterRangeRow;

    bool SetNumberCell(std::string& cell, std::string_view text);
    bool ReadRangeEntry(std::string_view entry, RangeRow& row) const;
    void BuildOutputFormats();

    UiLanguage language_;
    std::string settings_path_;
    std::string column_caption_;
    std::array<std::string, kValueRows> values_;
    std::array<bool, kValueRows> value_negated_{};
    std::array<RangeRow, kRangeRows> ranges_;
    int selected_rounding_ = 0;
    std::vector<NumberOutputFormatRow> output_formats_;
    int selected_output_format_ = 0;
};

}  // namespace kavelo
