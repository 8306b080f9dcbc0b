#pragma once
// Relative dates of filter conditions, and the small texts of a statement that
// differ by SQL dialect.
//
// A filter that says "this month" or "three weeks ago" cannot store a date: it
// stores a placeholder such as "&~firstdayofmonth000000(0)~&" ("&~", a name,
// an offset in brackets, "~&"), and the statement gets an SQLite date
// expression for it each time it runs:
//
//   ExpandRelativeDates("(~fieldname~ BETWEEN &~today000000(-1)~& AND &~today235959(-1)~&)")
//   -> "(~fieldname~ BETWEEN date('now', 'localtime', '-1 day') AND
//       strftime('%Y-%m-%d 23:59:59', 'now', 'localtime', '-1 day'))"
//
// Relative dates always expand to SQLite forms, whatever the connection.

#include <optional>
#include <string>
#include <string_view>

namespace kavelo {

// The condition with every relative-date placeholder replaced by its SQLite
// expression. A placeholder with an unknown name disappears; one without its
// closing "~&" is copied as it stands, and so is everything inside string
// literals, where a placeholder can only be typed text. A second value after a
// comma in the brackets ("&~today000000(3,1)~&") is read and not used.
std::string ExpandRelativeDates(std::string_view condition);

// The SQLite expression for one placeholder name (compared ignoring case) and
// its offset text: days for the "today" names, weeks, months, quarters or
// years for the others. Nothing for an unknown name. Apostrophes in the offset
// are doubled, so a typed offset cannot leave its string literal.
//
//   RelativeDateExpression("today000000", "0")            -> "date('now', 'localtime', '0 day')"
//   RelativeDateExpression("firstdayofweek000000", "-1")
//       -> "date('now', 'localtime', 'weekday 0', '-6 days', '-7 day')"
std::optional<std::string> RelativeDateExpression(std::string_view name, std::string_view offset);

// The select expression of a table's row-count pseudo-column: SQLite (6)
// "DISTINCT T.rowid", every other dialect the table name as a text literal.
// `table` is the name as the statement writes it.
std::string RowCountColumnExpression(int dialect, std::string_view table);

// The expression a row-count filter compares: MS Access (4) "Count('T')",
// SQLite (6) "Count( distinct T.rowid )", database files through ODBC (9)
// "Count(*)", every other dialect "Count( distinct T.C )" with the table's
// first column.
std::string RowCountFilterExpression(int dialect, std::string_view table, std::string_view first_column);

}  // namespace kavelo
