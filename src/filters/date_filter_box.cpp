/*
 * Holds what the user enters in the date filter box (exact dates, date ranges, one relative period
 * with counts and unit, rows of combined date-part filters, an output format) and turns it into a
 * ColumnFilter. Setters check and normalise typed text, warning and keeping the old value on bad
 * input. GetFilter writes the exact dates, the range rows, the relative period and the combined
 * rows in that order, each part adding a description entry and a condition part with "~fieldname~"
 * and "&~...~&" placeholders. SetFromDescription does the reverse: it clears the box and sorts
 * each description entry back into a cell by its marks ("* ", a combined label, "nicht "/"not ",
 * ">= ", "<= ", "between"/"zwischen"), so the description alone restores the box.
 */
#include "filters/date_filter_box.h"

#include <algorithm>
#include <optional>

#include "common/format.h"
#include "common/text.h"
#include "common/user_prompt.h"
#include "filters/date_library.h"
#include "filters/expression_table.h"
#include "filters/read_integer.h"

namespace kavelo {
namespace {

// One quick-period choice with its labels in both languages. The condition is null for the none
// choice and for the two counted choices ("ago"/"in"), whose condition AddRelativePeriod builds
// from the counts and the unit.
struct QuickPeriodRow {
    int id;
    const char* german;
    const char* english;
    const char* condition;  // the fixed condition of choices 1 to 7
};

// Every period is half-open, from its first day up to the day after its last:
// a date stored without a time ('2018-01-31'), with a "T" or with fractions of
// a second still falls inside its day.
constexpr QuickPeriodRow kQuickPeriods[] = {
    {kQuickPeriodNone, "", "", nullptr},
    {kQuickPeriodToday, "heute", "today",
     "(~fieldname~ >= &~today000000(0)~& AND ~fieldname~ < &~today000000(1)~&)"},
    {kQuickPeriodTomorrow, "morgen", "tomorrow",
     "(~fieldname~ >= &~today000000(1)~& AND ~fieldname~ < &~today000000(2)~&)"},
    {kQuickPeriodYesterday, "gestern", "yesterday",
     "(~fieldname~ >= &~today000000(-1)~& AND ~fieldname~ < &~today000000(0)~&)"},
    {kQuickPeriodThisWeek, "diese Woche", "this week",
     "(~fieldname~ >= &~firstdayofweek000000(0)~& AND ~fieldname~ < &~today000000(1)~&)"},
    {kQuickPeriodThisMonth, "dieses Monat", "this month",
     "(~fieldname~ >= &~firstdayofmonth000000(0)~& AND ~fieldname~ < &~today000000(1)~&)"},
    {kQuickPeriodLastWeek, "letzte Woche", "last week",
     "(~fieldname~ >= &~firstdayofweek000000(-1)~& AND ~fieldname~ < &~firstdayofweek000000(0)~&)"},
    {kQuickPeriodLastMonth, "letztes Monat", "last month",
     "(~fieldname~ >= &~firstdayofmonth000000(-1)~& AND ~fieldname~ < &~firstdayofmonth000000(0)~&)"},
    {kQuickPeriodAgo, "heute vor ...", "today ago ...", nullptr},
    {kQuickPeriodIn, "heute in ...", "today in... ", nullptr},
};

// One unit of a counted period. ReadRelativeEntry matches the two labels literally when a
// description is read back, so they must stay exactly as GetFilter writes them.
struct PeriodUnitRow {
    int id;
    const char* german;
    const char* english;
    const char* first_placeholder;  // the first day of a unit, by an offset in units
};

// In the order of the unit list.
constexpr PeriodUnitRow kPeriodUnits[] = {
    {kPeriodUnitDays, "Tagen", "days", "today000000"},
    {kPeriodUnitWeeks, "Kalenderwochen", "weeks", "firstdayofweek000000"},
    {kPeriodUnitMonths, "Kalendermonaten", "months", "firstdayofmonth000000"},
    {kPeriodUnitQuarters, "Quartalen", "quarters", "firstdayofquarter000000"},
    {kPeriodUnitYears, "Kalenderjahren", "years", "firstdayofyear000000"},
};

// A date part and its format code. The index of a row in kOutputFormats is what SelectOutputFormat
// stores and GetOutputFormat reads.
struct OutputFormatCode {
    int kind;
    const char* code;
};

constexpr OutputFormatCode kOutputFormats[CDateFilterBox::kOutputFormatRows] = {
    {kDatePartDate, "dd.mm.yy"},
    {kDatePartWeekdayDate, "ddd, dd.mm.yy"},
    {kDatePartEnglishDate, "yyyy-mm-dd"},
    {kDatePartYear, "yyyy"},
    {kDatePartYearWeek, "yyyy / kw"},
    {kDatePartYearMonth, "yyyy / mm"},
    {kDatePartYearQuarter, "yyyy / qq"},
    {kDatePartMonthName, "mmmm"},
    {kDatePartMonthYear, "mm yyyy"},
    {kDatePartMonth, "mm"},
    {kDatePartWeek, "ww"},
    {kDatePartWeekYear, "ww / yyyy"},
    {kDatePartDayOfMonth, "dd"},
    {kDatePartWeekday, "dddd"},
    {kDatePartQuarter, "qq"},
};

// The date part each combined column filters, in the order of the columns.
constexpr int kCombinedKinds[CDateFilterBox::kCombinedColumns] = {
    kDatePartYear, kDatePartMonth, kDatePartDayOfMonth, kDatePartWeek, kDatePartWeekdayNumber};

// A name and the digits ReplaceNames puts in its place in upper-case cell text.
struct NameNumber {
    const char* name;
    const char* number;
};

// Weekday names become the numbers of the SQLite weekday template (0 Sunday).
// Longer names come before their abbreviations, so "MONTAG" is not read as
// "MO" + "NTAG"; the English full names lead for the same reason ("MONDAY"
// would otherwise become "1DAY").
constexpr NameNumber kWeekdayNames[] = {
    {"MONDAY", "1"},     {"TUESDAY", "2"}, {"WEDNESDAY", "3"}, {"THURSDAY", "4"}, {"FRIDAY", "5"},
    {"SATURDAY", "6"},   {"SUNDAY", "0"},  {"MONTAG", "1"},    {"DIENSTAG", "2"}, {"MITTWOCH", "3"},
    {"DONNERSTAG", "4"}, {"FREITAG", "5"}, {"SAMSTAG", "6"},   {"SONNTAG", "0"},  {"MON", "1"},
    {"MO", "1"},         {"TUE", "2"},     {"DI", "2"},        {"WED", "3"},      {"MI", "3"},
    {"THU", "4"},        {"DO", "4"},      {"FRI", "5"},       {"FR", "5"},       {"SAT", "6"},
    {"SA", "6"},         {"SUN", "0"},     {"SO", "0"},
};

// "JANUAR" follows "JANUARY" and "MAERZ" (the date library's spelling) follows
// "MÄRZ", so that the German names are read as well as the Austrian ones.
constexpr NameNumber kMonthNames[] = {
    {"JÄNNER", "1"},    {"JANUARY", "1"},   {"JANUAR", "1"},   {"FEBRUARY", "2"}, {"FEBRUAR", "2"},
    {"MÄRZ", "3"},      {"MAERZ", "3"},     {"MARCH", "3"},    {"APRIL", "4"},    {"MAI", "5"},
    {"MAY", "5"},       {"JUNI", "6"},      {"JUNE", "6"},     {"JULI", "7"},     {"JULY", "7"},
    {"AUGUST", "8"},    {"SEPTEMBER", "9"}, {"OKTOBER", "10"}, {"OCTOBER", "10"}, {"NOVEMBER", "11"},
    {"DEZEMBER", "12"}, {"DECEMBER", "12"},
};

// Written before every relative-period description entry; SetFromDescription recognises such an
// entry by it alone.
constexpr std::string_view kRelativeMark = "* ";
// Joins the parts of one combined-row description; ReadCombinedEntry splits only at a joint that a
// label follows.
constexpr std::string_view kPartJoint = " + ";

// The language not in use, so that a description written in either language can be read back.
UiLanguage Other(UiLanguage language) {
    return language == UiLanguage::German ? UiLanguage::English : UiLanguage::German;
}

const char* Text(UiLanguage language, const QuickPeriodRow& row) {
    return ByLanguage(language, row.english, row.german);
}

// Linear search; null for an id in no row, which SelectQuickPeriod rejects.
const QuickPeriodRow* FindQuickPeriod(int id) {
    for (const QuickPeriodRow& row : kQuickPeriods) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

// Null for an id in no row; AddRelativePeriod then writes nothing for a counted choice.
const PeriodUnitRow* FindPeriodUnit(int id) {
    for (const PeriodUnitRow& row : kPeriodUnits) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

// Each name in table order replaces all its occurrences before the next name is tried, so earlier
// entries win. Example: "MONTAG-MI" becomes "1-MI" at "MONTAG" and "1-3" at "MI".
std::string ReplaceNames(std::string text, const NameNumber* begin, const NameNumber* end) {
    for (const NameNumber* name = begin; name != end; ++name)
        text = ReplaceAll(text, name->name, name->number);
    return text;
}

// The day number of a typed date, or nothing for a text that is no date. Dates
// before 31 December 1899 are not taken: the date library gives them day
// numbers that collide with its "empty" and "not a date" answers.
std::optional<int> ReadDate(std::string_view text) {
    const int day = ParseDateText(Trim(text));
    if (day <= 0) return std::nullopt;
    return day;
}

// "dd.mm.yy" where two digits read back as the same year, "dd.mm.yyyy" otherwise.
std::string DateCellText(int day_number) {
    // Example: 25 January 2018 gives "25.01.18", 1 January 1925 gives "01.01.1925".
    const CalendarDate date = SerialToDate(day_number);
    if (date.year >= 1930 && date.year <= 2029) {
        return FormatText("%02d.%02d.%02d", date.day, date.month, date.year % 100);
    }
    return FormatText("%02d.%02d.%04d", date.day, date.month, date.year);
}

// Any text the date library reads comes out in the cell form, so cells and descriptions always
// spell a day the same way.
std::optional<std::string> NormalisedDate(std::string_view text) {
    const std::optional<int> day = ReadDate(text);
    if (!day) return std::nullopt;
    return DateCellText(*day);
}

// The date of a cell as the condition writes it, "yyyy-mm-dd", moved by `days`.
std::string IsoDate(const std::string& cell, int days = 0) {
    // With days = 1 the result is the day after: "31.01.18" becomes "2018-02-01".
    const CalendarDate date = SerialToDate(ReadDate(cell).value_or(0) + days);
    return FormatText("%04d-%02d-%02d", date.year, date.month, date.day);
}

// The bounds of the days from `first` to `last`, half-open: a date stored
// without a time ('2018-01-25' sorts before '2018-01-25 00:00:00'), with a "T"
// or with fractions of a second still lies inside its day.
std::string DaysCondition(const std::string& first, const std::string& last) {
    // Example: DaysCondition("25.01.18", "25.01.18") gives "(~fieldname~ >= '2018-01-25' AND
    // ~fieldname~ < '2018-01-26')".
    return FormatText("(~fieldname~ >= '%s' AND ~fieldname~ < '%s')", IsoDate(first).c_str(),
                      IsoDate(last, 1).c_str());
}

// The typed text appears in single quotes at the start of the warning; English for English, German
// otherwise.
void WarnNotADate(std::string_view text, UiLanguage language) {
    const std::string typed = "'" + std::string(text) + "'";
    if (language == UiLanguage::English) {
        Prompt().Warning(typed +
                             " is not a valid date.\r\n\r\nPlease enter a date from the year 1900 on as "
                             "dd.mm.yy or dd.mm.yyyy, for example 25.01.18.",
                         "Invalid date");
    } else {
        Prompt().Warning(typed +
                             " ist kein gültiges Datum.\r\n\r\nBitte ein Datum ab dem Jahr 1900 als "
                             "TT.MM.JJ oder TT.MM.JJJJ eingeben, zum Beispiel 25.01.18.",
                         "Ungültiges Datum");
    }
}

// The text cut to at most `limit` bytes, never inside a UTF-8 sequence.
std::string CutText(std::string_view text, size_t limit) {
    if (text.size() <= limit) return std::string(text);
    size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end));
}

// ASCII digits only.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Empty, or a whole number with an optional sign: what a count field may hold.
bool IsCountText(std::string_view text) {
    // Accepts "3", "+3" and "-12"; a sign alone is rejected. Empty is accepted, so a cleared field
    // is allowed.
    if (text.empty()) return true;
    if (text.front() == '-' || text.front() == '+') text.remove_prefix(1);
    return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

void WarnNotACount(std::string_view text, UiLanguage language) {
    const std::string typed = "'" + std::string(text) + "'";
    if (language == UiLanguage::English) {
        Prompt().Warning(typed +
                             " is not a whole number.\r\n\r\nPlease enter how many days, weeks, months, "
                             "quarters or years as digits, for example 3.",
                         "Invalid number");
    } else {
        Prompt().Warning(typed +
                             " ist keine ganze Zahl.\r\n\r\nBitte die Anzahl der Tage, Wochen, Monate, "
                             "Quartale oder Jahre in Ziffern eingeben, zum Beispiel 3.",
                         "Ungültige Zahl");
    }
}

// A count as the description writes it: an optional "-" and digits.
std::optional<std::string> ReadCountText(std::string_view text, size_t& pos) {
    const size_t start = pos;
    if (pos < text.size() && text[pos] == '-') ++pos;
    const size_t digits = pos;
    while (pos < text.size() && IsDigit(text[pos])) ++pos;
    if (pos == digits) {
        pos = start;
        return std::nullopt;
    }
    return std::string(text.substr(start, pos - start));
}

// The label of a combined column as the description writes it ("Jahr", "year" ...).
std::string CombinedLabel(int column, UiLanguage language) {
    // CombinedLabelAt compares description text with these labels, so any label change also
    // changes which descriptions read back.
    if (column == kCombinedWeekdays) return ByLanguage(language, "weekday", "Wochentag");
    return GetDatePartExpression(kCombinedKinds[column], kSelectorCaption, language, kDialectNone);
}

struct LabelMatch {
    // column stays -1 when no label matched.
    int column = -1;
    size_t length = 0;  // label and ": "
};

// The combined column whose label and ": " stand at `pos`, in either language.
LabelMatch CombinedLabelAt(std::string_view text, size_t pos) {
    // The clamp keeps substr from throwing out_of_range for a pos past the end; the rest is then
    // empty and nothing matches.
    const std::string_view rest = text.substr(std::min(pos, text.size()));
    // German labels are tried before English ones, column by column; the first full match of label
    // and ": " wins.
    for (const UiLanguage language : {UiLanguage::German, UiLanguage::English}) {
        for (int column = 0; column < CDateFilterBox::kCombinedColumns; ++column) {
            const std::string label = CombinedLabel(column, language) + ": ";
            if (rest.starts_with(label)) return {column, label.size()};
        }
    }
    return {};
}

}  // namespace

CDateFilterBox::CDateFilterBox(UiLanguage language) : language_(language) {}

std::string CDateFilterBox::Heading() const {
    return ByLanguage(language_, "Filterbox for date: ", "Filterbox für Datum: ") + column_caption_;
}

// Rows are shown counting from 1: row 0 is "1.".
std::string CDateFilterBox::RowLabel(int row) { return FormatText("%d.", row + 1); }

std::string CDateFilterBox::CombinedRowLabel(int row) const {
    // The first combined row has no label; every later one reads "or", like the OR joint between
    // combined rows in the condition.
    return row == 0 ? "" : ByLanguage(language_, "or", "oder");
}

std::vector<std::string> CDateFilterBox::ExactColumnCaptions() const {
    return {"", ByLanguage(language_, "(not)", "(nicht)"), ByLanguage(language_, "equal", "genaues Datum")};
}

std::vector<std::string> CDateFilterBox::RangeColumnCaptions() const {
    return {"", ByLanguage(language_, "(not)", "(nicht)"), ByLanguage(language_, "minimum", "ab Datum"),
            ByLanguage(language_, "maximum", "bis Datum")};
}

std::string CDateFilterBox::RelativeCaption() const {
    return ByLanguage(language_, "Timeframe relative to the current date",
                      "Zeitraum relativ zum aktuellen Datum");
}

// Stands between the two count fields.
std::string CDateFilterBox::CountJoinCaption() const { return ByLanguage(language_, "[to]", "[ bis ]"); }

std::string CDateFilterBox::CombinedCaption() const {
    return ByLanguage(language_, "Combi-filter (e.g.: 2000, 2005, 2010-2015)",
                      "Kombi-Filter (z.B.: 2000, 2005, 2010-2015)");
}

std::vector<std::string> CDateFilterBox::CombinedColumnCaptions() const {
    return {"",
            ByLanguage(language_, "years", "Jahre"),
            ByLanguage(language_, "months", "Monate"),
            ByLanguage(language_, "days of month", "Tage im Monat"),
            ByLanguage(language_, "calendarweeks", "KWs"),
            ByLanguage(language_, "weekdays", "Wochentage")};
}

std::string CDateFilterBox::OutputFormatCaption() const {
    return ByLanguage(language_, "output format", "Ausgabeformat");
}

std::vector<std::string> CDateFilterBox::OutputFormatColumnCaptions() const {
    return {ByLanguage(language_, "format", "Format"), ByLanguage(language_, "format name", "Formatname"),
            ByLanguage(language_, "example", "Beispiel")};
}

// ---- Exact dates and ranges ----

const std::string& CDateFilterBox::ExactDate(int row) const {
    // An out-of-range row gives NoCellText instead of indexing the array.
    return ValidGridRow(row, kExactRows) ? exact_dates_[row] : NoCellText();
}

bool CDateFilterBox::SetExactDate(int row, std::string_view text) {
    // False for a bad row or a rejected date; the cell then keeps its text.
    return ValidGridRow(row, kExactRows) && SetDateCell(exact_dates_[row], text);
}

bool CDateFilterBox::ExactNegated(int row) const { return ValidGridRow(row, kExactRows) && exact_negated_[row]; }

void CDateFilterBox::SetExactNegated(int row, bool negated) {
    // Out-of-range rows are ignored.
    if (ValidGridRow(row, kExactRows)) exact_negated_[row] = negated;
}

const std::string& CDateFilterBox::RangeMinimum(int row) const {
    return ValidGridRow(row, kRangeRows) ? ranges_[row].minimum : NoCellText();
}

const std::string& CDateFilterBox::RangeMaximum(int row) const {
    return ValidGridRow(row, kRangeRows) ? ranges_[row].maximum : NoCellText();
}

bool CDateFilterBox::SetRangeMinimum(int row, std::string_view text) {
    return ValidGridRow(row, kRangeRows) && SetDateCell(ranges_[row].minimum, text);
}

bool CDateFilterBox::SetRangeMaximum(int row, std::string_view text) {
    return ValidGridRow(row, kRangeRows) && SetDateCell(ranges_[row].maximum, text);
}

bool CDateFilterBox::RangeNegated(int row) const { return ValidGridRow(row, kRangeRows) && ranges_[row].negated; }

void CDateFilterBox::SetRangeNegated(int row, bool negated) {
    if (ValidGridRow(row, kRangeRows)) ranges_[row].negated = negated;
}

bool CDateFilterBox::SetDateCell(std::string& cell, std::string_view text) {
    // A blank text clears the cell; a readable date is stored in its normalised form; anything
    // else warns and leaves the cell as it was.
    if (Trim(text).empty()) {
        cell.clear();
        return true;
    }
    const std::optional<std::string> date = NormalisedDate(text);
    if (!date) {
        WarnNotADate(text, language_);
        return false;
    }
    cell = *date;
    return true;
}

// ---- Relative period ----

std::vector<QuickPeriodChoice> CDateFilterBox::QuickPeriodChoices() const {
    std::vector<QuickPeriodChoice> choices;
    // In table order, including the none choice with its empty label.
    for (const QuickPeriodRow& row : kQuickPeriods) choices.push_back({row.id, Text(language_, row)});
    return choices;
}

bool CDateFilterBox::SelectQuickPeriod(int id) {
    // An unknown id leaves the current choice.
    if (!FindQuickPeriod(id)) return false;
    quick_period_ = id;
    return true;
}

bool CDateFilterBox::CountsVisible() const {
    // Only the two counted choices use the count fields and the unit.
    return quick_period_ == kQuickPeriodAgo || quick_period_ == kQuickPeriodIn;
}

bool CDateFilterBox::SetFirstCount(std::string_view text) { return SetCountField(first_count_, text); }

bool CDateFilterBox::SetSecondCount(std::string_view text) { return SetCountField(second_count_, text); }

bool CDateFilterBox::SetCountField(std::string& field, std::string_view text) {
    // The text is cut to kCountFieldLength bytes first; the trimmed cut is checked, but the
    // untrimmed cut is stored and shown in the warning.
    const std::string cut = CutText(text, kCountFieldLength);
    if (!IsCountText(Trim(cut))) {
        WarnNotACount(cut, language_);
        return false;
    }
    field = cut;
    return true;
}

std::vector<PeriodUnitChoice> CDateFilterBox::PeriodUnits() const {
    std::vector<PeriodUnitChoice> units;
    for (const PeriodUnitRow& row : kPeriodUnits)
        units.push_back({row.id, ByLanguage(language_, row.english, row.german)});
    return units;
}

bool CDateFilterBox::SelectPeriodUnit(int unit) {
    // kPeriodUnitNone is accepted to clear the unit; other ids must be in the unit table.
    if (unit != kPeriodUnitNone && !FindPeriodUnit(unit)) return false;
    period_unit_ = unit;
    return true;
}

// ---- Combined filter ----

const std::string& CDateFilterBox::CombinedCell(int row, int column) const {
    // Both the row and the column are checked before indexing.
    if (!ValidGridRow(row, kCombinedRows) || !ValidGridRow(column, kCombinedColumns)) return NoCellText();
    return combined_[row][column];
}

void CDateFilterBox::SetCombinedCell(int row, int column, std::string_view text) {
    if (!ValidGridRow(row, kCombinedRows) || !ValidGridRow(column, kCombinedColumns)) return;
    // Blanks before every ";" are removed by repeating the replacement until none is left, so
    // "2000  ;2005" becomes "2000;2005" and the cell never holds " ; ", where
    // SplitDescriptionEntries would cut.
    std::string cell(Trim(text));
    while (cell.find(" ;") != std::string::npos) cell = ReplaceAll(cell, " ;", ";");
    // Behind the label's ": " a leading ";" would make " ; " as well; the
    // value-range parser skips leading separators anyway.
    cell.erase(0, std::min(cell.find_first_not_of("; \t\r\n"), cell.size()));
    // A " + " that a label follows ("1 + weekday:") would split the cell when
    // its description is read back; written " +", the cell stays one.
    cell += ' ';
    // Example: "1 + weekday: 3" becomes "1 +weekday: 3". The search goes on one byte past each
    // found joint, and the blank appended before it is removed again once the search is over.
    for (size_t joint = 0; (joint = cell.find(kPartJoint, joint)) != std::string::npos;) {
        if (CombinedLabelAt(cell, joint + kPartJoint.size()).column >= 0) cell.erase(joint + 2, 1);
        ++joint;
    }
    cell.pop_back();
    combined_[row][column] = std::move(cell);
}

// ---- Output format ----

std::vector<DateOutputFormatRow> CDateFilterBox::OutputFormatRows() const {
    // Each row carries the kind, the code, the caption of that date part and an example text that
    // FormatDateFields makes from the code.
    std::vector<DateOutputFormatRow> rows;
    for (const OutputFormatCode& format : kOutputFormats) {
        rows.push_back({format.kind, format.code,
                        GetDatePartExpression(format.kind, kSelectorCaption, language_, kDialectNone),
                        FormatDateFields(format.code)});
    }
    return rows;
}

bool CDateFilterBox::SelectOutputFormat(int row) {
    // GetOutputFormat indexes kOutputFormats with the stored row without checking it, so this
    // check is what keeps it in range.
    if (!ValidGridRow(row, kOutputFormatRows)) return false;
    selected_output_format_ = row;
    return true;
}

std::string CDateFilterBox::GetOutputFormat() const { return kOutputFormats[selected_output_format_].code; }

// ---- Get filter ----

ColumnFilter CDateFilterBox::GetFilter(int dialect) const {
    // Description entries are added in the same order as the condition parts: exact dates, ranges,
    // relative period, combined rows.
    ColumnFilter filter;
    std::string& condition = filter.condition;

    // Each exact date becomes one half-open day, joined to the previous part by " OR ".
    for (const std::string& date : exact_dates_) {
        if (date.empty()) continue;  // empty rows between filled ones do not count
        filter.AddDescription(date);
        if (!condition.empty()) condition += kJointExactDates;
        condition += DaysCondition(date, date);
    }

    // The first range row opens with DateRangeRowsOpening, which adds "\r\nOR\r\n" only after
    // exact-date parts; later rows get the grid-row joint.
    bool ranges_opened = false;
    for (const RangeRow& row : ranges_) {
        if (row.minimum.empty() && row.maximum.empty()) continue;
        std::string row_condition;
        std::string row_description;
        // Both bounds give a half-open span of days; a minimum alone gives ">= that day"; a
        // maximum alone gives "< the day after", so "<= 31.01.18" becomes "~fieldname~ <
        // '2018-02-01'".
        if (!row.minimum.empty() && !row.maximum.empty()) {
            row_condition = DaysCondition(row.minimum, row.maximum);
            row_description = FormatText(ByLanguage(language_, "between %s and %s", "zwischen %s und %s"),
                                         row.minimum.c_str(), row.maximum.c_str());
        } else if (!row.minimum.empty()) {
            row_condition = FormatText("~fieldname~ >= '%s'", IsoDate(row.minimum).c_str());
            row_description = ">= " + row.minimum;
        } else {
            row_condition = FormatText("~fieldname~ < '%s'", IsoDate(row.maximum, 1).c_str());
            row_description = "<= " + row.maximum;
        }
        condition += ranges_opened ? kJointGridRows : DateRangeRowsOpening(condition);
        ranges_opened = true;
        condition += ComparisonRow(row.negated, row_condition);
        // The negation word before the description is what SetFromDescription reads to restore the
        // row's flag.
        filter.AddDescription(std::string(row.negated ? NegatedDescriptionPrefix(language_) : "") +
                              row_description);
    }

    AddRelativePeriod(filter);
    for (int row = 0; row < kCombinedRows; ++row) AddCombinedRow(filter, row, dialect);

    // Runs after every part is written, so every apostrophe in the whole condition becomes "#":
    // '2018-01-25' becomes #2018-01-25#.
    if (dialect == kDialectAccess) condition = ReplaceAll(condition, "'", "#");
    return filter;
}

void CDateFilterBox::AddRelativePeriod(ColumnFilter& filter) const {
    const QuickPeriodRow* choice = FindQuickPeriod(quick_period_);
    // Nothing for no choice or an unknown id.
    if (!choice || choice->id == kQuickPeriodNone) return;
    std::string& condition = filter.condition;
    // A fixed choice adds "* " and its label, such as "* heute", and its condition after " OR ".
    if (choice->condition) {
        filter.AddDescription(std::string(kRelativeMark) + Text(language_, *choice));
        if (!condition.empty()) condition += kJointExactDates;
        condition += choice->condition;
        return;
    }

    const PeriodUnitRow* unit = FindPeriodUnit(period_unit_);
    // A counted choice without a first count or without a unit adds nothing, with no warning.
    if (Trim(first_count_).empty() || !unit) return;
    // The fields hold whole numbers (checked when typed); only the numbers
    // read from them go on, never the typed text.
    const bool single = Trim(second_count_).empty();
    const long long first = ReadInteger(first_count_, false).value;
    const long long second = single ? first : ReadInteger(second_count_, false).value;
    // Example: "heute vor ..." with counts 3 and 5 in days gives the description "* heute vor 3-5
    // Tagen"; with a single count the second equals the first.
    const std::string counts = single ? FormatText("%lld ", first) : FormatText("%lld-%lld ", first, second);
    filter.AddDescription(std::string(kRelativeMark) + ReplaceAll(Text(language_, *choice), "...", "") +
                          counts + ByLanguage(language_, unit->english, unit->german));

    const bool ago = choice->id == kQuickPeriodAgo;
    // "ago" turns the counts into negative offsets. Example: ago 3-5 days gives a = -3 and b = -5,
    // so the span runs from today000000(-5) up to today000000(-2), the third day back included.
    const long long a = ago ? -first : first;
    const long long b = ago ? -second : second;
    // Unlike a fixed choice, a counted period is joined by the grid-row joint.
    if (!condition.empty()) condition += kJointGridRows;
    // Up to the first day of the unit after the last one.
    condition += FormatText("(~fieldname~ >= &~%s(%lld)~& AND ~fieldname~ < &~%s(%lld)~&)",
                            unit->first_placeholder, std::min(a, b), unit->first_placeholder, std::max(a, b) + 1);
}

void CDateFilterBox::AddCombinedRow(ColumnFilter& filter, int row, int dialect) const {
    const std::array<std::string, kCombinedColumns>& cells = combined_[row];
    // A row with every cell empty adds neither description nor condition.
    if (std::all_of(cells.begin(), cells.end(), [](const std::string& cell) { return cell.empty(); })) return;

    // Only the month and weekday cells change for the condition: folded to upper case and names
    // turned into numbers, so "März-Mai" is parsed as "3-5".
    std::array<std::string, kCombinedColumns> sql_texts = cells;
    sql_texts[kCombinedMonths] =
        ReplaceNames(FoldUpper(cells[kCombinedMonths]), std::begin(kMonthNames), std::end(kMonthNames));
    sql_texts[kCombinedWeekdays] =
        ReplaceNames(FoldUpper(cells[kCombinedWeekdays]), std::begin(kWeekdayNames), std::end(kWeekdayNames));

    std::string row_description;
    std::string row_condition;
    for (int column = 0; column < kCombinedColumns; ++column) {
        if (cells[column].empty()) continue;
        // The description keeps the text as typed ("März-Mai"), so that it
        // restores the cell; the condition reads the names replaced.
        if (column != kCombinedWeekdays) {
            if (!row_description.empty()) row_description += kPartJoint;
            row_description += CombinedLabel(column, language_) + ": " + cells[column];
        }
        // Each filled cell becomes the SQLite-style expression of its date part on the placeholder
        // column, with the value ranges written on it and joined by " OR ".
        const std::optional<std::string> expression = DatePartExpressionSql(
            kCombinedKinds[column], kSelectorSQLite, language_, dialect, kFieldPlaceholder);
        std::string part;
        // Without an expression, or when ParseValueRanges rejects the text (it has warned and
        // appended nothing), the row's condition gathered so far is cleared; later parts start it
        // anew.
        if (!expression || !ParseValueRanges(sql_texts[column], part, " OR ", *expression)) {
            row_condition.clear();
            continue;
        }
        // Parts of one row must all hold, so they are joined by " AND ".
        if (!row_condition.empty()) row_condition += kJointCombinedParts;
        row_condition += part;
    }
    // The weekday part always goes last, whatever its column, after " +" so that it reads like
    // kPartJoint: "Jahr: 2018 + Wochentag: 1". A leading blank when it stands alone is trimmed
    // when read back.
    if (!cells[kCombinedWeekdays].empty()) {
        // "%s Wochentag: %s", joined rather than formatted so that no typed byte is lost.
        row_description += std::string(row_description.empty() ? "" : " +") +
                           ByLanguage(language_, " weekday: ", " Wochentag: ") + cells[kCombinedWeekdays];
    }
    // The description is added even when the row gives no condition.
    filter.AddDescription(row_description);
    // A row whose condition was dropped adds no joint either, so the
    // condition never ends in a dangling "OR".
    if (row_condition.empty()) return;
    if (!filter.condition.empty()) filter.condition += kJointGridRows;
    // Each row is wrapped in parentheses; rows are joined by the grid-row joint, so any one row
    // may match.
    filter.condition += CombinedRowCondition(row_condition);
}

// ---- Set from description ----

void CDateFilterBox::Clear() {
    // The period unit and the selected output format keep their values.
    for (std::string& date : exact_dates_) date.clear();
    exact_negated_.fill(false);
    ranges_.fill(RangeRow{});
    for (auto& row : combined_) {
        for (std::string& cell : row) cell.clear();
    }
    first_count_.clear();
    second_count_.clear();
    quick_period_ = kQuickPeriodNone;
}

void CDateFilterBox::SetFromFilterRowDescription(std::string_view cell_text) {
    // Example: with the caption "Datum", "Datum: 25.01.18 ; >= 01.02.18" is read as "25.01.18 ; >=
    // 01.02.18". Without a matching caption, everything up to and including the first ": " is
    // removed.
    const std::string prefix = column_caption_ + ": ";
    if (!column_caption_.empty() && cell_text.starts_with(prefix)) {
        cell_text.remove_prefix(prefix.size());
    } else if (const size_t colon = cell_text.find(": "); colon != std::string_view::npos) {
        cell_text.remove_prefix(colon + 2);
    }
    SetFromDescription(cell_text);
}

void CDateFilterBox::SetFromDescription(std::string_view description) {
    // Starts from an empty box, so entries that cannot be read leave their cells empty.
    Clear();
    int exact_row = 0;
    int range_row = 0;
    int combined_row = 0;
    for (const std::string_view raw_entry : SplitDescriptionEntries(description)) {
        std::string_view entry = Trim(raw_entry);
        if (entry.empty()) continue;
        if (entry.starts_with(kRelativeMark)) {
            ReadRelativeEntry(Trim(entry.substr(kRelativeMark.size())));
            continue;
        }
        if (CombinedLabelAt(entry, 0).column >= 0) {
            // A combined row counts only when read; entries beyond kCombinedRows are dropped.
            if (combined_row < kCombinedRows && ReadCombinedEntry(entry, combined_row)) ++combined_row;
            continue;
        }
        // Only a range row can be negated; "nicht " stands before its description.
        const bool negated = entry.starts_with("nicht ") || entry.starts_with("not ");
        // Drops the negation word, the text up to its first blank.
        if (negated) entry = Trim(entry.substr(entry.find(' ') + 1));
        RangeRow range;
        if (ReadRangeEntry(entry, range)) {
            // Range entries beyond kRangeRows are dropped.
            if (range_row < kRangeRows) {
                range.negated = negated;
                ranges_[range_row++] = std::move(range);
            }
            continue;
        }
        // A negated entry that is no range, a surplus date and a text that is no date are all
        // skipped; exact dates keep their order.
        if (negated || exact_row >= kExactRows) continue;
        if (std::optional<std::string> date = NormalisedDate(entry))
            exact_dates_[exact_row++] = std::move(*date);
    }
}

bool CDateFilterBox::ReadRangeEntry(std::string_view entry, RangeRow& row) const {
    // Reads the forms GetFilter writes: ">= d", "<= d" and "zwischen d und d" or "between d and
    // d", in either language whatever the UI language. False sends the caller on to reading an
    // exact date.
    if (entry.starts_with(">= ")) {
        const std::optional<std::string> date = NormalisedDate(entry.substr(3));
        if (!date) return false;
        row.minimum = *date;
        return true;
    }
    if (entry.starts_with("<= ")) {
        const std::optional<std::string> date = NormalisedDate(entry.substr(3));
        if (!date) return false;
        row.maximum = *date;
        return true;
    }
    for (const auto& [opening, joint] :
         {std::pair<std::string_view, std::string_view>{"zwischen ", " und "},
          std::pair<std::string_view, std::string_view>{"between ", " and "}}) {
        if (!entry.starts_with(opening)) continue;
        const std::string_view dates = entry.substr(opening.size());
        const size_t split = dates.find(joint);
        if (split == std::string_view::npos) return false;
        const std::optional<std::string> minimum = NormalisedDate(dates.substr(0, split));
        const std::optional<std::string> maximum = NormalisedDate(dates.substr(split + joint.size()));
        if (!minimum || !maximum) return false;
        row.minimum = *minimum;
        row.maximum = *maximum;
        return true;
    }
    return false;
}

void CDateFilterBox::ReadRelativeEntry(std::string_view entry) {
    // The choice is named by its first two words ("heute vor"), a one-word
    // choice by its word; the two-word choices are tried first so that
    // "heute vor 3 Tagen" is not read as "heute".
    const QuickPeriodRow* found = nullptr;
    std::string_view rest;
    // Every choice is tried in the box's language before the other one, for two-word names and
    // then for one-word names.
    for (const int words : {2, 1}) {
        for (const UiLanguage language : {language_, Other(language_)}) {
            for (const QuickPeriodRow& row : kQuickPeriods) {
                const std::string name(Trim(ReplaceAll(Text(language, row), "...", "")));
                // The word count of a name is its blanks plus one; names left empty after removing
                // "..." are skipped.
                if (name.empty() || std::count(name.begin(), name.end(), ' ') + 1 != static_cast<long>(words))
                    continue;
                // The name must be the whole entry or be followed by a blank, so "heutevor"
                // matches nothing.
                if (entry == name || entry.starts_with(name + " ")) {
                    found = &row;
                    rest = Trim(entry.substr(name.size()));
                    break;
                }
            }
            if (found) break;
        }
        if (found) break;
    }
    if (!found) return;
    quick_period_ = found->id;
    // A fixed choice has no counts or unit to read.
    if (found->condition) return;

    size_t pos = 0;
    const std::optional<std::string> first = ReadCountText(rest, pos);
    if (!first) return;
    // Goes through SetCountField, which checks and stores the count as if typed.
    SetFirstCount(*first);
    // A second count is read only after a "-" directly behind the first: "3-5 Tagen" gives "3" and
    // "5", leaving " Tagen".
    if (pos < rest.size() && rest[pos] == '-') {
        ++pos;
        if (const std::optional<std::string> second = ReadCountText(rest, pos)) SetSecondCount(*second);
    }
    const std::string_view unit_text = Trim(rest.substr(pos));
    // The unit must equal a German or English unit label exactly; otherwise it stays none and
    // AddRelativePeriod writes nothing.
    period_unit_ = kPeriodUnitNone;
    for (const PeriodUnitRow& unit : kPeriodUnits) {
        if (unit_text == unit.german || unit_text == unit.english) period_unit_ = unit.id;
    }
}

bool CDateFilterBox::ReadCombinedEntry(std::string_view entry, int row) {
    LabelMatch label = CombinedLabelAt(entry, 0);
    if (label.column < 0) return false;
    // The first value starts right after its label and ": ".
    size_t value_start = label.length;
    while (true) {
        // A part runs to the next " + " that a label follows, so a "+" typed
        // into a cell stays part of its text.
        size_t next = value_start;
        LabelMatch next_label;
        // Steps one byte past each joint that no label follows, so "2000 + 1" stays one value.
        while ((next = entry.find(kPartJoint, next)) != std::string_view::npos) {
            next_label = CombinedLabelAt(entry, next + kPartJoint.size());
            if (next_label.column >= 0) break;
            ++next;
        }
        const size_t value_end = next == std::string_view::npos ? entry.size() : next;
        // Each value goes through SetCombinedCell, which normalises it again; a label that appears
        // twice leaves the later value.
        SetCombinedCell(row, label.column, entry.substr(value_start, value_end - value_start));
        if (next == std::string_view::npos) return true;
        label = next_label;
        // The next value starts after the joint, its label and ": ". Example: "Jahr: 2000, 2005 +
        // Wochentag: 1" fills the year cell with "2000, 2005" and the weekday cell with "1".
        value_start = next + kPartJoint.size() + label.length;
    }
}

}  // namespace kavelo
