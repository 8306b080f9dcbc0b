#pragma once
// A filter on one query column, and the texts every filter box shares to build one.
//
// Whatever box it comes from (date, number, text, yes/no, distinct values), a
// filter reaches the query as a ColumnFilter: the description the user sees
// beside the column and a Boolean SQL condition in which the column is still
// the placeholder "~fieldname~" and relative dates are still "&~...~&"
// placeholders. The query model puts the column in; the statement assembly
// expands the relative dates and the year token.
//
//   ColumnFilter filter;
//   filter.AddDescription("'Meier'");
//   filter.condition = ValueListCondition({SqlTextLiteral("O'Hara", dialect)});
//   // "(~fieldname~ IN ('O''Hara') )"
//
//   std::string row;
//   const auto year = DatePartExpressionSql(kDatePartYear, kSelectorSQLite, language, dialect,
//   kFieldPlaceholder); ParseValueRanges("2000, 2005, 2010-2015", row, " OR ", *year);
//   // "(strftime('%Y', ~fieldname~) * 1 =2000 OR ... BETWEEN 2010 AND 2015)"

#include <string>
#include <string_view>
#include <vector>

#include "common/ui_language.h"

namespace kavelo {

// Where the column goes in a filter condition.
inline constexpr std::string_view kFieldPlaceholder = "~fieldname~";

struct ColumnFilter {
    std::string description;
    std::string condition;

    void Clear();
    // A box that leaves the condition shorter than 2 characters sets no
    // filter: the caller keeps the column's filter as it is.
    bool HasCondition() const { return condition.size() >= 2; }
    // Appends a description entry, with " ; " before it when one is there already.
    void AddDescription(std::string_view entry);
};

// The joints the filter boxes put between the parts of one condition. The
// first part a box writes has none; every later one starts with its joint.
inline constexpr std::string_view kJointExactDates = " OR ";  // also before the date box's quick choice
inline constexpr std::string_view kJointGridRows =
    "\r\nOR\r\n";  // rows of a range or pattern grid, combined rows
inline constexpr std::string_view kRowGroupClosing = "\r\n)";
inline constexpr std::string_view kJointCombinedParts = " AND ";  // parts of one combined-filter row
inline constexpr std::string_view kJointDescription = " ; ";

// The entries of a description, cut at every " ; ".
std::vector<std::string_view> SplitDescriptionEntries(std::string_view description);

// The group of range or pattern rows of the number and text boxes opens with
// "(\r\n", or "\r\nOR\r\n(" when the box has already written a condition.
std::string_view RowGroupOpening(std::string_view condition_so_far);
// The date box's range rows open with "\r\n", or "\r\nOR\r\n" after a condition; they are not closed.
std::string_view DateRangeRowsOpening(std::string_view condition_so_far);
// One number or date row: "( NOT cond )" when negated, "(  cond )" otherwise.
std::string ComparisonRow(bool negated, std::string_view row_condition);
// One row of the date box's combined filter: "(cond)".
std::string CombinedRowCondition(std::string_view row_condition);
// The value list of the number and text boxes: "(~fieldname~ IN (a, b) )".
// The values are SQL already: numbers as typed, texts through SqlTextLiteral.
std::string ValueListCondition(const std::vector<std::string>& sql_values);
// The value list of the distinct-value box: "~fieldname~ IN (a, b)".
std::string DistinctValueListCondition(const std::vector<std::string>& sql_values);
// "nicht " / "not ", written before the description of a negated row.
std::string_view NegatedDescriptionPrefix(UiLanguage language);

// The empty and not-empty filters of the main window's ribbon.
ColumnFilter EmptyColumnFilter(UiLanguage language);
ColumnFilter NotEmptyColumnFilter(UiLanguage language);

// A typed text made safe between single quotes: every apostrophe doubled
// (O'Hara becomes O''Hara), and for MySQL (dialect 3), where the backslash is
// an escape character, every backslash doubled as well. Other dialects take
// the backslash as an ordinary character, so it stays single there.
std::string EscapeSqlText(std::string_view value, int dialect);
// The text as a literal in single quotes, escaped as above.
std::string SqlTextLiteral(std::string_view value, int dialect);

// Reads a value-range text such as "2000, 2005, 2010-2015" or ">= 2010" and
// appends its condition on `column_expression` (final SQL text, no format) to
// `output`:
//   - items are separated by ",", ";", " OR " or " ODER " (any case);
//   - "a-b" is a range, written "E BETWEEN min AND max";
//   - a number is written "E =n"; an item beginning with "<", ">" or "="
//     is written as it stands after "E ";
//   - the items are joined by `joiner` within "(" ... ")"; when no item is a
//     range or a comparison, the short list form "E IN (2000,2005)" is written.
// Bad text gives a warning with the offending item as text, German only:
// "Vergleichsoperationen müssen mit einem ',' oder mit ein ';' getrennt werden"
// for two numbers without a separator ("2000 2005"), "Ungültige
// Wertebereich-Zeichenfolge in der Eingabe einhalten" for other characters, an
// item without a number ("-", "<"), a range without its second number ("10-")
// and a text without any item (",,"). Then nothing is appended and the result
// is false. The output therefore never holds typed characters other than
// digits, ".", "-", blanks, "=", "<" and ">".
bool ParseValueRanges(std::string_view input, std::string& output, std::string_view joiner,
                      std::string_view column_expression);

// Expands the year token "DATE.YEAR" (optionally "DATE.YEAR - n" or
// "DATE.YEAR + n") of a statement to bounds of that year, by what stands
// directly before it:
//   "x >=DATE.YEAR - 1"  ->  "x  >= '2017-01-01'"
//   "x =DATE.YEAR"       ->  "x  BETWEEN '2018-01-01' AND '2018-12-31 23:59:59'"
//   "... = DATE.YEAR"    ->  "... = 2018"  (anything else gets the year alone)
// MS Access (dialect 4) gets its date literals instead: "#01/01/2017#",
// "#31/12/2018#". SQLite (6) compares date texts, where a day without a time
// sorts before its own 00:00:00: "<=" and ">" become "< '2019-01-01'" and
// ">= '2019-01-01'", and the last bound of BETWEEN is '2018-12-31~', after
// every time of that day. Tokens inside string literals stay as typed.
void ExpandYearToken(std::string& statement, int dialect);
// The same with a given current year.
void ExpandYearToken(std::string& statement, int dialect, int current_year);

// The condition with `column` in place of every "~fieldname~" outside string
// literals, so that a typed value that happens to read "~fieldname~" stays as typed.
std::string ReplaceFieldPlaceholder(std::string_view condition, std::string_view column);

// The position of the first `what` in `text` at or after `from` that is not
// inside a string literal in single quotes; `from` must lie outside one.
// std::string_view::npos when there is none.
size_t FindOutsideStringLiterals(std::string_view text, std::string_view what, size_t from = 0);

}  // namespace kavelo
