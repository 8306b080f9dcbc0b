#pragma once
// The date filter box (`CVelmar_GUI_DateDlg`): the logic behind the panel that
// filters a date column. Its state mirrors the panel's controls; the Qt panel
// only shows it and hands the user's input back.
//
// Five areas: exact dates (10 rows), date ranges (10 rows with a "not" box), a
// period relative to today (a choice, two counts and a unit), a combined filter
// on date parts (3 rows of value-range texts per year, month, day of month,
// calendar week and weekday) and the output-format list.
//
//   CDateFilterBox box(UiLanguage::German);
//   box.SetExactDate(0, "25.01.18");
//   box.SetRangeMinimum(0, "01.01.18");
//   box.SetRangeNegated(0, true);
//   box.SelectQuickPeriod(kQuickPeriodAgo);
//   box.SetFirstCount("3");
//   box.SetSecondCount("5");
//   box.SetCombinedCell(0, kCombinedYears, "2021-2023");
//   box.SetCombinedCell(0, kCombinedWeekdays, "Sa, So");
//   ColumnFilter filter = box.GetFilter(kDialectSQLite);
//   // "25.01.18 ; nicht >= 01.01.18 ; * heute vor 3-5 Kalendermonaten ;
//   //  Jahr: 2021-2023 + Wochentag: Sa, So"
//   box.SetFromDescription(filter.description);   // restores all of it
//
// Date cells hold only dates: a typed text is read with ParseDateText and kept
// as "dd.mm.yy" (as "dd.mm.yyyy" for years that two digits would not read back
// as, such as 1925 or 2050), so "1.1." becomes the 1 January of this year,
// shown, and a saved description always names the same day. A text that is not
// a date is refused with a message, and so is a count that is not a whole
// number. The relative counts go into the condition as the numbers
// ReadInteger reads from them, never as typed; the combined
// cells go through ParseValueRanges, which writes only numbers and comparisons.
// No typed text therefore reaches the SQL condition.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/ui_language.h"
#include "filters/column_filter.h"
#include "filters/filter_box_rows.h"

namespace kavelo {

// The relative-period choices (`QuickPeriod`).
enum QuickPeriod : int {
    kQuickPeriodNone = 0,
    kQuickPeriodToday = 1,
    kQuickPeriodTomorrow = 2,
    kQuickPeriodYesterday = 3,
    kQuickPeriodThisWeek = 4,
    kQuickPeriodThisMonth = 5,
    kQuickPeriodLastWeek = 6,
    kQuickPeriodLastMonth = 7,
    kQuickPeriodAgo = 101,  // "heute vor ..." with counts and a unit
    kQuickPeriodIn = 102,   // "heute in ..." with counts and a unit
};

// The units of the counts (`DatePeriodUnit`); 0 is no unit selected.
enum DatePeriodUnit : int {
    kPeriodUnitNone = 0,
    kPeriodUnitDays = 1,
    kPeriodUnitWeeks = 12,
    kPeriodUnitQuarters = 13,
    kPeriodUnitMonths = 14,
    kPeriodUnitYears = 15,
};

// The columns of the combined filter, in the order the condition takes them.
enum CombinedColumn : int {
    kCombinedYears = 0,
    kCombinedMonths = 1,
    kCombinedDaysOfMonth = 2,
    kCombinedWeeks = 3,
    kCombinedWeekdays = 4,
};

struct QuickPeriodChoice {
    int id = 0;
    std::string text;
};

struct PeriodUnitChoice {
    int id = 0;
    std::string text;
};

struct DateOutputFormatRow {
    int kind = 0;         // the DatePartKind
    std::string code;     // the display code, "dd.mm.yy" ...
    std::string name;     // the kind's caption
    std::string example;  // today formatted with the code
};

class CDateFilterBox {
  public:
    static constexpr int kExactRows = 10;
    static constexpr int kRangeRows = 10;
    static constexpr int kCombinedRows = 3;
    static constexpr int kCombinedColumns = 5;
    static constexpr int kOutputFormatRows = 15;
    // What one count field holds at most (bytes).
    static constexpr size_t kCountFieldLength = 18;

    explicit CDateFilterBox(UiLanguage language);

    // The texts follow the language from the next call on.
    UiLanguage Language() const { return language_; }
    void SetLanguage(UiLanguage language) { language_ = language; }

    // "Filterbox für Datum: %s" with the column's caption, set when the main
    // window shows the box for a column.
    void SetColumnCaption(std::string_view caption) { column_caption_ = caption; }
    const std::string& ColumnCaption() const { return column_caption_; }
    std::string Heading() const;

    // ---- Captions of the areas ----
    // "1." ... for the exact and range rows.
    static std::string RowLabel(int row);
    // Empty for the first combined row, "oder" / "or" for the others.
    std::string CombinedRowLabel(int row) const;
    // Row label, "(nicht)", "genaues Datum".
    std::vector<std::string> ExactColumnCaptions() const;
    // Row label, "(nicht)", "ab Datum", "bis Datum".
    std::vector<std::string> RangeColumnCaptions() const;
    std::string RelativeCaption() const;   // "Zeitraum relativ zum aktuellen Datum"
    std::string CountJoinCaption() const;  // "[ bis ]"
    std::string CombinedCaption() const;   // "Kombi-Filter (z.B.: 2000, 2005, 2010-2015)"
    // Row label, "Jahre", "Monate", "Tage im Monat", "KWs", "Wochentage".
    std::vector<std::string> CombinedColumnCaptions() const;
    std::string OutputFormatCaption() const;  // "Ausgabeformat"
    // "Format", "Formatname", "Beispiel".
    std::vector<std::string> OutputFormatColumnCaptions() const;

    // ---- Exact dates ----
    const std::string& ExactDate(int row) const;
    // An empty text empties the cell. A date is kept as "dd.mm.yy"; any other
    // text is refused with a message and the cell keeps what it held. False
    // when refused or the row does not exist.
    bool SetExactDate(int row, std::string_view text);
    // Shown in the grid, not used by the filter.
    bool ExactNegated(int row) const;
    void SetExactNegated(int row, bool negated);

    // ---- Ranges ----
    const std::string& RangeMinimum(int row) const;
    const std::string& RangeMaximum(int row) const;
    bool SetRangeMinimum(int row, std::string_view text);  // as SetExactDate
    bool SetRangeMaximum(int row, std::string_view text);
    bool RangeNegated(int row) const;
    void SetRangeNegated(int row, bool negated);

    // ---- Relative period ----
    std::vector<QuickPeriodChoice> QuickPeriodChoices() const;
    int QuickPeriod() const { return quick_period_; }
    // False for an id that is not a choice.
    bool SelectQuickPeriod(int id);
    // The count fields and the unit list are shown only for "ago" and "in".
    bool CountsVisible() const;
    const std::string& FirstCount() const { return first_count_; }
    const std::string& SecondCount() const { return second_count_; }
    // Kept as typed, cut to kCountFieldLength bytes (never inside a character).
    // Anything but a whole number (or an empty text) is refused with a
    // message and the field keeps what it held: "abc" is no count of days.
    bool SetFirstCount(std::string_view text);
    bool SetSecondCount(std::string_view text);
    std::vector<PeriodUnitChoice> PeriodUnits() const;
    int PeriodUnit() const { return period_unit_; }
    // kPeriodUnitNone clears the selection. False for an id that is no unit.
    bool SelectPeriodUnit(int unit);

    // ---- Combined filter ----
    const std::string& CombinedCell(int row, int column) const;
    // Kept as typed, but without leading and trailing blanks, blanks before a
    // ";" and leading ";": " ; " separates the entries of a description, and
    // the value-range parser reads "2000 ; 2005" and "2000; 2005" alike. A
    // " + " before a label ("Jahr:") loses its second blank, as " + " and a
    // label begin the next part of a description.
    void SetCombinedCell(int row, int column, std::string_view text);

    // ---- Output format ----
    // The 15 rows with today's date as example, computed when asked.
    std::vector<DateOutputFormatRow> OutputFormatRows() const;
    int SelectedOutputFormat() const { return selected_output_format_; }
    bool SelectOutputFormat(int row);
    // The code of the selected row, "dd.mm.yy" when the box opens.
    std::string GetOutputFormat() const;

    // ---- The filter ----
    // Description and condition from the current contents. Bad value-range
    // text in a combined row gives the parser's warnings and drops what that
    // row's condition had so far. On MS Access (dialect 4) every "'" of the
    // condition becomes "#". No filter when the condition is shorter than 2.
    ColumnFilter GetFilter(int dialect) const;

    // Empties the grids and count fields and selects no relative choice.
    void Clear();
    // Fills the box from a description written by GetFilter, in either
    // language. Entries it cannot read (such as "leer" of the empty filter)
    // are passed over without a message; an empty text just clears the box.
    void SetFromDescription(std::string_view description);
    // The same for the filter row's description cell, "<caption>: <description>":
    // the column's caption and ": " are skipped first (up to the first ": "
    // when the text does not begin with the caption set for the box).
    void SetFromFilterRowDescription(std::string_view cell_text);

  private:
    using RangeRow = FilterRangeRow;

    bool SetDateCell(std::string& cell, std::string_view text);
    bool SetCountField(std::string& field, std::string_view text);
    void AddRelativePeriod(ColumnFilter& filter) const;
    void AddCombinedRow(ColumnFilter& filter, int row, int dialect) const;
    void ReadRelativeEntry(std::string_view entry);
    bool ReadRangeEntry(std::string_view entry, RangeRow& row) const;
    bool ReadCombinedEntry(std::string_view entry, int row);

    UiLanguage language_;
    std::string column_caption_;
    std::array<std::string, kExactRows> exact_dates_;
    std::array<bool, kExactRows> exact_negated_{};
    std::array<RangeRow, kRangeRows> ranges_;
    int quick_period_ = kQuickPeriodNone;
    std::string first_count_;
    std::string second_count_;
    int period_unit_ = kPeriodUnitMonths;
    std::array<std::array<std::string, kCombinedColumns>, kCombinedRows> combined_;
    int selected_output_format_ = 0;
};

}  // namespace kavelo
