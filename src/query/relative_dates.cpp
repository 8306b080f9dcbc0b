#include "query/relative_dates.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "common/format.h"
#include "db/sql_text.h"
#include "filters/column_filter.h"
#include "filters/expression_table.h"
#include "filters/read_integer.h"

namespace kavelo {
namespace {

constexpr std::string_view kOpening = "&~";
constexpr std::string_view kClosing = "~&";

// One relative date. A template with a factor takes the offset as a whole
// number times the factor ("%i"), one without takes the offset text ("%s").
// "%%" stands for one "%" of the result.
struct RelativeDate {
    const char* name;
    const char* sql_template;
    int factor;
};

// Weeks run from Monday: "weekday 0" moves to the coming Sunday (or stays on
// a Sunday) and "-6 days" goes back to its Monday. The quarter forms work in
// whole months from the first of the current month; like every other form
// they take the local date, or the first hours of a quarter would still count
// as the last one east of UTC.
constexpr std::array<RelativeDate, 10> kRelativeDates = {{
    {"today000000", "date('now', 'localtime', '%s day')", 0},
    {"today235959", "strftime('%%Y-%%m-%%d 23:59:59', 'now', 'localtime', '%s day')", 0},
    {"firstdayofmonth000000", "date('now', 'localtime', 'start of month', '%s month')", 0},
    {"lastdayofmonth235959",
     "datetime('now', 'localtime', 'start of month', '+1 month', '%s month', '-1 day', '23:59:59')", 0},
    {"firstdayofweek000000", "date('now', 'localtime', 'weekday 0', '-6 days', '%i day')", 7},
    {"lastdayofweek235959", "strftime('%%Y-%%m-%%d 23:59:59', 'now', 'localtime', 'weekday 0', '%i day')", 7},
    {"firstdayofquarter000000",
     "date('now', 'localtime', 'start of month', ((-strftime('%%m', 'now', 'localtime')+1) %% 3) || ' "
     "month', "
     "'%i month')",
     3},
    {"lastdayofquarter235959",
     "datetime('now', 'localtime', 'start of month', ((-strftime('%%m', 'now', 'localtime')+1) %% 3 + 3) || "
     "' month', '%i month', '-1 day', '23:59:59')",
     3},
    {"firstdayofyear000000", "date('now', 'localtime', 'start of year', '%s year')", 0},
    {"lastdayofyear235959",
     "dateTime('now', 'localtime', 'start of year', '+1 year', '-1 day', '%s year', '23:59:59')", 0},
}};

// Offsets beyond this many units are typing errors; the bound keeps offset x factor an int.
constexpr long long kMaxOffset = 1000000;

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::optional<std::string> RelativeDateExpression(std::string_view name, std::string_view offset) {
    const auto date =
        std::find_if(kRelativeDates.begin(), kRelativeDates.end(),
                     [name](const RelativeDate& d) { return EqualsIgnoringCase(name, d.name); });
    if (date == kRelativeDates.end()) return std::nullopt;
    if (date->factor == 0) return FormatText(date->sql_template, DoubleApostrophes(offset).c_str());
    const long long units = std::clamp(ReadInteger(offset, false).value, -kMaxOffset, kMaxOffset);
    return FormatText(date->sql_template, static_cast<int>(units * date->factor));
}

std::string ExpandRelativeDates(std::string_view condition) {
    std::string result;
    size_t copied = 0;
    while (true) {
        const size_t opening = FindOutsideStringLiterals(condition, kOpening, copied);
        if (opening == std::string_view::npos) break;
        const size_t inner = opening + kOpening.size();
        const size_t closing = condition.find(kClosing, inner);
        if (closing == std::string_view::npos) break;

        result += condition.substr(copied, opening - copied);
        const std::string_view placeholder = condition.substr(inner, closing - inner);
        const size_t bracket = std::min(placeholder.find('('), placeholder.size());
        const std::string_view name = placeholder.substr(0, bracket);
        std::string_view offset = placeholder.substr(std::min(bracket + 1, placeholder.size()));
        const size_t comma = offset.find(',');
        offset = offset.substr(0, comma != std::string_view::npos ? comma : offset.find(')'));
        if (const auto expression = RelativeDateExpression(name, offset)) result += *expression;
        copied = closing + kClosing.size();
    }
    result += condition.substr(copied);
    return result;
}

std::string RowCountColumnExpression(int dialect, std::string_view table) {
    const std::string name(table);
    if (dialect == kDialectSQLite) return FormatText("DISTINCT %s.rowid", name.c_str());
    return FormatText("'%s'", DoubleApostrophes(table).c_str());
}

std::string RowCountFilterExpression(int dialect, std::string_view table, std::string_view first_column) {
    const std::string name(table);
    switch (dialect) {
        case kDialectAccess:
            return FormatText("Count('%s')", DoubleApostrophes(table).c_str());
        case kDialectSQLite:
            return FormatText("Count( distinct %s.rowid )", name.c_str());
        case kDialectOdbcFile:
            return "Count(*)";
        default:
            return FormatText("Count( distinct %s.%s )", name.c_str(), std::string(first_column).c_str());
    }
}

}  // namespace kavelo
