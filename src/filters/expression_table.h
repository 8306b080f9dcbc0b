#pragma once
// The dialect expression table: for each part of a date or time (year,
// calendar week, month ...) its caption in German and English, and the SQL
// expression that computes it in each dialect, "%s" standing for the column.
//
// The cells are kept as the program writes its templates: where the target
// SQL needs a percent sign the cell carries four ("strftime('%%%%Y', %s) * 1"),
// because the classic use formats a cell twice (once with the column, once
// more inside a value template). DatePartExpressionSql does both steps at
// once and returns the final text, so callers never count percent signs:
//
//   GetDatePartExpression(kDatePartYear, kSelectorCaption, UiLanguage::German, 6)  -> "Jahr"
//   DatePartExpressionSql(kDatePartYear, kSelectorSQLite, language, dialect, "~fieldname~")
//       -> "strftime('%Y', ~fieldname~) * 1"

#include <optional>
#include <string>
#include <string_view>

#include "common/ui_language.h"
#include "model/sql_dialect.h"

namespace kavelo {

// The parts of a date the table knows (`DatePartKind`).
enum DatePartKind : int {
    kDatePartDate = 1,         // display kind: formatted by the program
    kDatePartWeekdayDate = 2,  // display kind
    kDatePartYear = 3,
    kDatePartYearWeek = 4,
    kDatePartYearMonth = 5,
    kDatePartYearQuarter = 6,
    kDatePartMonthName = 7,
    kDatePartMonthYear = 8,
    kDatePartWeek = 9,
    kDatePartWeekdayNumber = 10,  // used by filters
    kDatePartWeekday = 11,        // used for output
    kDatePartDayOfMonth = 12,
    kDatePartQuarter = 13,
    kDatePartMonth = 14,
    kDatePartEnglishDate = 15,  // display kind
    kDatePartWeekYear = 16,
    kDatePartTime = 100,
    kDatePartHour = 101,
    kDatePartMinute = 102,
    kDatePartTimeSeconds = 103,
};

// Selectors of GetDatePartExpression besides the connection's dialect.
inline constexpr int kSelectorCaption = 1;
inline constexpr int kSelectorSQLite = 100;
// Any other selector (0 by convention) asks for the connection's dialect.
inline constexpr int kSelectorConnection = 0;

// The table cell for `kind`: selector 1 gives the caption in `language`,
// selector 100 the SQLite template whatever the connection is, any other
// selector the template of `connection_dialect` (a dialect of 0 gives the
// caption). The display kinds 1, 2 and 15 give their display code
// ("dd.mm.yyyy"...) for every dialect but 0. nullptr for a kind or dialect
// without a cell. The text is constant and lives for the whole run.
const char* GetDatePartExpression(int kind, int selector, UiLanguage language, int connection_dialect);

// The SQL expression of the same cell with `column` in every "%s" and the
// percent signs as the database must see them ("strftime('%Y', col) * 1").
// The column is inserted as it stands, never read as a format. Nothing when
// the cell is none, a caption or a display code.
std::optional<std::string> DatePartExpressionSql(int kind, int selector, UiLanguage language,
                                                 int connection_dialect, std::string_view column);

// True for the kinds whose cells are display codes of the date library.
bool IsDisplayDatePart(int kind);

}  // namespace kavelo
