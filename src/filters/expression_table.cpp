/*
 * Maps each kind of date part to German and English captions and to one SQL template per dialect,
 * in which %s stands for the column. GetDatePartExpression finds a kind's row with FindRow and
 * picks a column with ColumnOf: the captions, the SQLite column whatever the connection, or the
 * connection's dialect. For the three display kinds it returns a date-library format code instead
 * of a template. DatePartExpressionSql builds on it: it refuses display kinds and captions, then
 * fills the template with the column through RenderTemplate. The templates hold quadrupled percent
 * signs because they are written for two formatting passes, and RenderTemplate performs both at
 * once.
 */
#include "filters/expression_table.h"

#include <algorithm>
#include <array>

#include "common/text.h"

namespace kavelo {
namespace {

// One row of the table. nullptr is an empty cell; `mysql_english` is nullptr
// where MySQL has one template for both languages.
struct DatePartRow {
    // FindRow matches this against the requested kind; the first row holding it wins.
    int kind;
    const char* caption_german;
    const char* caption_english;
    const char* oracle;
    const char* db2;
    const char* mysql;
    const char* mysql_english;
    const char* access;
    const char* sql_server;
    const char* sqlite;
    const char* portable;
};

// Display kinds: the program formats the value with this code.
struct DisplayRow {
    int kind;
    const char* code;
};

// The rows of these three kinds have only captions. For any non-caption selector,
// GetDatePartExpression returns these codes, in the date library's notation ("dd.mm.yyyy" gives
// 25.01.2018), instead of a template.
constexpr std::array<DisplayRow, 3> kDisplayCodes = {{
    {kDatePartDate, "dd.mm.yyyy"},
    {kDatePartWeekdayDate, "ddd, dd.mm.yy"},
    {kDatePartEnglishDate, "yyyy-mm-dd"},
}};

// Shared by the month-name row and the month row.
constexpr const char* kMonthOracle = "extract(month from %s)";
// After rendering this reads strftime('%m', col) * 1, and the multiplication turns "03" into the
// number 3.
constexpr const char* kMonthSQLite = "strftime('%%%%m', %s) * 1";

// The weekday constants are shared by the weekday-number row and the weekday row.
constexpr const char* kWeekdayOracle = "to_char(%s, 'D') ";
constexpr const char* kWeekdayMySqlGerman =
    "CASE DayOfWeek(%s) WHEN 1 THEN 'Sonntag' WHEN 2 THEN 'Montag' WHEN 3 THEN 'Dienstag' "
    "WHEN 4 THEN 'Mittwoch' WHEN 5 THEN 'Donnerstag' WHEN 6 THEN 'Freitag' WHEN 7 THEN 'Samstag' END ";
constexpr const char* kWeekdayMySqlEnglish = "DayName(%s) ";
constexpr const char* kWeekdayAccess = "Format(%s, 'ddd') ";
constexpr const char* kWeekdaySqlServer = "Datepart(dw, %s) ";
// 0 for Sunday up to 6 for Saturday: the numbers the weekday names of the combined filter become.
constexpr const char* kWeekdaySQLite = "(strftime('%%%%w', %s) * 1)";

// The calendar weeks on SQLite come from Kavelo's own SQL functions, which use
// the week rule of the date library: strftime's %W counts weeks from the first
// Monday of the year and disagrees with the week the grid shows in most years.
//
// Columns: kind, German caption, English caption, Oracle, DB2, MySQL, MySQL in
// English, MS Access, SQL Server, SQLite, portable notation.
const std::array<DatePartRow, 21> kRows = {{
    {kDatePartDate, "Datum", "date", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {kDatePartWeekdayDate, "Wochentag, Datum", "weekday, date", nullptr, nullptr, nullptr, nullptr, nullptr,
     nullptr, nullptr, nullptr},
    {kDatePartYear, "Jahr", "year", "extract(year from %s)", "YEAR(%s)", "YEAR(%s)", nullptr, "Year(%s)",
     "Datepart(yyyy, %s)", "strftime('%%%%Y', %s) * 1", "~YEAR~(%s)"},
    {kDatePartYearWeek, "Jahr / Kalenderwoche", "year / kw ", "to_char(%s, 'YYYY / WW')",
     "YEAR(%s) || ' / ' || WEEK(%s) ", "Concat(YEAR(%s), ' / ', WEEK(%s, 6)) ", nullptr,
     R"(Format(%s, 'yyyy \/ K\W ww') )",
     "CAST(Datepart(yyyy, %s) AS CHAR(5)) + CAST(Datepart(ww, %s) AS CHAR(2)) ",
     "dateFormated(%s, 'yyyy / kw') ", "~YEARKW~(%s)"},
    {kDatePartYearMonth, "Jahr / Monat", "year / month", "to_char(%s, 'YYYY / MM')",
     "YEAR(%s) || ' / ' || MONTH(%s) ", "Date_Format(%s, '%%%%Y / %%%%m') ", nullptr,
     R"(Format(%s, 'yyyy \/ mm'))", "CONVERT(VARCHAR(7), %s, 111) ", "strftime('%%%%Y / %%%%m', %s)",
     "~YEARMONTH~(%s)"},
    {kDatePartYearQuarter, "Jahr / Quartal", "year / quartal", "to_char(%s, 'YYYY / Q')",
     "YEAR(%s) || ' / ' || QUARTER(%s) ", "Concat(YEAR(%s), ' / ', QUARTER(%s)) ", nullptr,
     R"(Format(%s, 'yyyy,  q." Quartal"') )",
     "CAST(DATEPART(yyyy, %s) AS char(4)) + ' / '+ CAST(DATEPART(qq, %s) AS char(2)) ",
     "strftime('%%%%Y', %s) || ', ' || ((strftime('%%%%m', %s) -1) / 3 + 1) || '. Quartal'",
     "~YEARQUARTER~(%s)"},
    {kDatePartMonthName, "Monatsname", "montname", kMonthOracle, "Month(%s)", "Month(%s)", nullptr,
     "Month(%s)", "DATEPART(MM, %s)", kMonthSQLite, "~MONTH~(%s)"},
    {kDatePartMonthYear, "Monat Jahr", "month year", "To_Char(%s, 'fmMONTH YYYY') ",
     "MonthName(%s) || ' ' || Year(%s) ",
     "Concat( ELT(Month(%s), 'Jänner', 'Februar', 'März', 'April', 'Mai', 'Juni', 'Juli', 'August', "
     "'September', 'Oktober', 'November', 'Dezember'), ' ', Year(%s) ) ",
     "Concat(MonthName(%s), ' ', Year(%s) ) ", "Format(%s, 'mmmm yyyy')",
     "DateName(Month, %s) + ' ' + CAST(DATEPART(yyyy, %s) AS char(4)) ", "strftime('%%%%m %%%%Y', %s)",
     "~MONTHYEAR~(%s)"},
    {kDatePartWeek, "Kalenderwoche", "kalender week", "to_char(%s,'iw') ", "WEEK(%s)", "WEEK(%s, 6)", nullptr,
     "Format(%s, 'ww')", "Datepart(ww, %s) ", "calendarWeek(%s)", "~WEEK~(%s)"},
    {kDatePartWeekdayNumber, "Wochentag", "weekday", kWeekdayOracle, nullptr, kWeekdayMySqlGerman,
     kWeekdayMySqlEnglish, kWeekdayAccess, kWeekdaySqlServer, kWeekdaySQLite, "~WEEKDAYNAME~(%s)"},
    {kDatePartWeekday, "Wochentag", "weekday", kWeekdayOracle, nullptr, kWeekdayMySqlGerman,
     kWeekdayMySqlEnglish, kWeekdayAccess, kWeekdaySqlServer, kWeekdaySQLite, "~WEEKDAYNAME~(%s)"},
    {kDatePartDayOfMonth, "Tag im Monat", "day of month", "extract(day from %s) ", "Day(%s) ", "Day(%s) ",
     nullptr, "Format(%s, 'dd')", "DATEPART(dd, %s) ", "strftime('%%%%d', %s) * 1", "~DAY~(%s)"},
    {kDatePartQuarter, "Quartal", "quarter", "to_char(%s, 'Q')", "QUARTER(%s)", "QUARTER(%s)", nullptr,
     R"(Format(%s, 'q." Quartal"') )", "Datepart(qq, %s)", "((strftime('%%%%m', %s) -1) / 3 + 1)",
     "~QUARTER~(%s)"},
    {kDatePartMonth, "Monat", "month", kMonthOracle, "Month(%s)", "Month(%s)", nullptr, "Month(%s)",
     "DATEPART(MM, %s)", kMonthSQLite, "~MONTH~(%s)"},
    {kDatePartEnglishDate, "Englishes Datum", "english date", nullptr, nullptr, nullptr, nullptr, nullptr,
     nullptr, nullptr, nullptr},
    // Calendar week before the year, the counterpart of kind 4 in every dialect.
    {kDatePartWeekYear, "KW / Jahr", "CW / Year", "to_char(%s, 'WW / YYYY')",
     "WEEK(%s) || ' / ' || YEAR(%s) ", "Concat(WEEK(%s, 6), ' / ', YEAR(%s)) ", nullptr,
     R"(Format(%s, 'K\W ww \/ yyyy') )",
     "CAST(Datepart(ww, %s) AS CHAR(2)) + ' / ' + CAST(Datepart(yyyy, %s) AS CHAR(4)) ",
     "dateFormated(%s, 'ww / yyyy') ", "~KWYEAR~(%s)"},
    {kDatePartTime, "Zeit", "time", "to_char(%s, 'hh24:mi:ss') ", nullptr,
     "time_format(%s, '%%%%H:%%%%i:%%%%S') ", nullptr, "format(%s, 'hh:nn')", "CONVERT(TIME,%s) ",
     "strftime('%%%%H:%%%%M', %s)", "~TIME~(%s)"},
    {kDatePartHour, "Stunde", "hour", "to_char(%s, 'hh24') ", nullptr, "HOUR(%s) ", nullptr, "Hour(%s)",
     "Datepart(HOUR, %s) ", "strftime('%%%%H', %s)", "~HOUR~(%s)"},
    {kDatePartMinute, "Minute", "minute", nullptr, nullptr, "MINUTE(%s) ", nullptr, "Minute(%s)",
     "Datepart(MINUTE, %s)", "strftime('%%%%M', %s)", "~MINUTE~(%s)"},
    {kDatePartTimeSeconds, "Zeit mit Sekunden", "time with seconds", nullptr, nullptr, nullptr, nullptr,
     nullptr, nullptr, "strftime('%%%%H:%%%%M:%%%%S', %s)", "~TIMESECONDS~(%s)"},
}};

const DatePartRow* FindRow(int kind) {
    // A linear search over the 21 rows; an unknown kind gives nullptr, which GetDatePartExpression
    // passes on.
    const auto row =
        std::find_if(kRows.begin(), kRows.end(), [kind](const DatePartRow& r) { return r.kind == kind; });
    return row == kRows.end() ? nullptr : &*row;
}

// The dialect whose column a selector reads; kDialectNone means the captions.
int ColumnOf(int selector, int connection_dialect) {
    // The SQLite selector reads the SQLite column even on another connection.
    if (selector == kSelectorCaption) return kDialectNone;
    if (selector == kSelectorSQLite) return kDialectSQLite;
    // Any other selector reads the connection's dialect, so a dialect without a column falls to
    // TemplateCell's default and yields nullptr.
    return connection_dialect;
}

const char* TemplateCell(const DatePartRow& row, int dialect, UiLanguage language) {
    switch (dialect) {
        case kDialectOracle:
            return row.oracle;
        case kDialectDb2:
            return row.db2;
        case kDialectMySql:
            // The English MySQL cell is used where it exists; otherwise English falls back to the
            // single MySQL template.
            return language == UiLanguage::English && row.mysql_english != nullptr ? row.mysql_english
                                                                                   : row.mysql;
        case kDialectAccess:
            return row.access;
        case kDialectSqlServer:
            return row.sql_server;
        case kDialectSQLite:
            return row.sqlite;
        case kDialectPortable:
            return row.portable;
        default:
            return nullptr;
    }
}

// Both formatting steps of a cell in one: "%s" takes the column, the rest of
// the text has its percent signs halved twice ("%%%%" becomes "%"). The column
// is copied as it stands.
std::string RenderTemplate(std::string_view cell, std::string_view column) {
    std::string result;
    std::string literal;
    auto flush = [&] {
        result += ReplaceAll(literal, "%%", "%");
        literal.clear();
    };
    // Tracing "strftime('%%%%m', %s)" with column d: each "%%" pair adds one '%' to the literal,
    // giving "%%m", and flush halves that to "%m", so the result is "strftime('%m', d)".
    for (size_t i = 0; i < cell.size(); ++i) {
        // A '%' at the end of the cell, or before any other character, is kept as a plain '%'.
        if (cell[i] == '%' && i + 1 < cell.size()) {
            if (cell[i + 1] == '%') {
                literal += '%';
                ++i;
                continue;
            }
            if (cell[i + 1] == 's') {
                flush();
                // The column is appended outside the literal, so its own percent signs are never
                // halved; a column "a%%b" stays "a%%b".
                result += column;
                ++i;
                continue;
            }
        }
        literal += cell[i];
    }
    flush();
    return result;
}

}  // namespace

bool IsDisplayDatePart(int kind) {
    // Only the three kinds listed in kDisplayCodes count as display kinds.
    return std::any_of(kDisplayCodes.begin(), kDisplayCodes.end(),
                       [kind](const DisplayRow& row) { return row.kind == kind; });
}

const char* GetDatePartExpression(int kind, int selector, UiLanguage language, int connection_dialect) {
    const DatePartRow* row = FindRow(kind);
    if (row == nullptr) return nullptr;
    const int dialect = ColumnOf(selector, connection_dialect);
    // Captions exist for every kind, display kinds included.
    if (dialect == kDialectNone) {
        return language == UiLanguage::English ? row->caption_english : row->caption_german;
    }
    // This runs before any dialect lookup, so a display kind gets its format code on every
    // connection.
    for (const DisplayRow& display : kDisplayCodes) {
        if (display.kind == kind) return display.code;
    }
    // May be nullptr where the row's cell is empty, for example the minute row on Oracle or DB2.
    return TemplateCell(*row, dialect, language);
}

std::optional<std::string> DatePartExpressionSql(int kind, int selector, UiLanguage language,
                                                 int connection_dialect, std::string_view column) {
    // Display kinds are checked first, so a format code is never rendered as SQL; the caption
    // selector also gives nothing.
    if (IsDisplayDatePart(kind) || ColumnOf(selector, connection_dialect) == kDialectNone)
        return std::nullopt;
    const char* cell = GetDatePartExpression(kind, selector, language, connection_dialect);
    // An empty cell, such as the weekday on DB2, gives nullopt.
    if (cell == nullptr) return std::nullopt;
    // For example, the quarter on SQLite with column d gives "((strftime('%m', d) -1) / 3 + 1)";
    // month 11 yields (11-1)/3+1 = 4 in integer arithmetic.
    return RenderTemplate(cell, column);
}

}  // namespace kavelo
