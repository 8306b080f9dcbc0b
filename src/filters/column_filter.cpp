/*
 * Builds the SQL conditions of a column filter from what the user typed. Value-range input is
 * normalised, split at commas and checked item by item. ParseValueRanges then writes either one IN
 * list or comparisons joined by the caller's joiner. ExpandYearToken rewrites DATE.YEAR,
 * optionally with an offset, into year bounds written the way the target dialect writes dates,
 * picking the form from the operator in front of it. Conditions carry kFieldPlaceholder, which
 * ReplaceFieldPlaceholder swaps for the column outside quoted literals.
 */
#include "filters/column_filter.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "common/format.h"
#include "common/text.h"
#include "common/user_prompt.h"
#include "filters/date_library.h"
#include "filters/expression_table.h"
#include "filters/read_integer.h"

namespace kavelo {
namespace {

constexpr const char* kMissingSeparatorWarning =
    "Vergleichsoperationen müssen mit einem ',' oder mit ein ';' getrennt werden";
constexpr const char* kInvalidRangeWarning = "Ungültige Wertebereich-Zeichenfolge in der Eingabe einhalten";

constexpr std::string_view kYearToken = "DATE.YEAR";
// Year offsets beyond this are typing errors; the bound keeps the arithmetic in range.
constexpr long long kMaxYearOffset = 1000000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool HasDigit(std::string_view text) { return std::any_of(text.begin(), text.end(), IsDigit); }

std::string JoinValues(const std::vector<std::string>& values) {
    std::string joined;
    for (const std::string& value : values) {
        if (!joined.empty()) joined += ", ";
        joined += value;
    }
    return joined;
}

// The value-range text with every separator spelled "," and the blanks that do not matter removed.
std::string NormaliseValueRanges(std::string_view input) {
    std::string text = FoldUpper(input);
    // Both " OR " and " ODER " become item separators, as ";" does below.
    text = ReplaceAll(text, " OR ", ",");
    text = ReplaceAll(text, " ODER ", ",");
    text = ReplaceAll(text, "IN", "");
    text = ReplaceAll(text, ";", ",");
    // Parentheses become blanks, so "(1, 2)" reads like "1, 2".
    text = ReplaceAll(text, "(", " ");
    text = ReplaceAll(text, ")", " ");
    // " - " is closed up so that "1 - 5" becomes the single range item "1-5".
    text = ReplaceAll(text, " - ", "-");
    for (int i = 0; i < 3; ++i) text = ReplaceAll(text, "  ", " ");
    text = ReplaceAll(text, ", ", ",");
    return ReplaceAll(text, " ,", ",");
}

// Empty items, such as those from ",," or a trailing comma, are dropped. start may reach size(),
// so the text after the last comma is still taken.
std::vector<std::string_view> SplitItems(std::string_view text) {
    std::vector<std::string_view> items;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view item = Trim(text.substr(start, end - start));
        if (!item.empty()) items.push_back(item);
        start = end + 1;
    }
    return items;
}

// One value-range item checked and written.
struct RangeItem {
    std::string condition;    // what follows the column expression
    std::string list_value;   // the item in the list form, when it can be one
    bool comparison = false;  // a range or comparison: the list form is out
};

// Nothing (after a warning) when the item is not a number, range or comparison.
std::optional<RangeItem> ReadRangeItem(std::string_view item) {
    RangeItem result;
    bool digit_seen = false;
    // Digits, "-" and "." may appear anywhere, "<" and ">" only before the first digit, and blanks
    // and "=" are ignored. Any other character ends the item with a warning. Because the digit
    // check comes before the blank check, "5 6" fails with the warning asking for "," or ";"
    // separators, and so does "5>".
    for (const char c : item) {
        if (IsDigit(c)) {
            digit_seen = true;
        } else if (c == '-') {
            result.comparison = true;
        } else if (c == '.') {
            // part of a number
        } else if (digit_seen) {
            Prompt().Warning(item, kMissingSeparatorWarning);
            return std::nullopt;
        } else if (c == '<' || c == '>') {
            result.comparison = true;
        } else if (c != ' ' && c != '=') {
            Prompt().Warning(item, kInvalidRangeWarning);
            return std::nullopt;
        }
    }
    if (!digit_seen) {
        Prompt().Warning(item, kInvalidRangeWarning);
        return std::nullopt;
    }

    const bool starts_with_number = IsDigit(item.front()) || item.front() == '-';
    // The search for the range dash starts at position 1, so a leading minus sign is not taken as
    // one.
    const size_t dash = item.find('-', 1);
    if (dash != std::string_view::npos) {
        // A range needs a number on both sides of its "-".
        const std::string_view upper_text = item.substr(dash + 1);
        if (!starts_with_number || !HasDigit(upper_text)) {
            Prompt().Warning(item, kInvalidRangeWarning);
            return std::nullopt;
        }
        const long long a = ReadInteger(item, false).value;
        const long long b = ReadInteger(upper_text, false).value;
        // min and max put the smaller bound first whichever side it was typed on, so "9-3" and
        // "3-9" give the same BETWEEN.
        result.condition = FormatText(" BETWEEN %lld AND %lld", std::min(a, b), std::max(a, b));
        return result;
    }
    // A plain number gets " =" before it: "7" becomes " =7". A comparison keeps its own operator
    // after a blank: "<5" becomes " <5". The list value drops "=", so "=7" lists as "7".
    result.condition = starts_with_number ? " =" : " ";
    result.condition += item;
    result.list_value = std::string(Trim(ReplaceAll(item, "=", "")));
    return result;
}

// The year bounds as the dialect writes date literals.
struct YearBounds {
    std::string first;  // the first day of the year
    std::string last;   // a bound that BETWEEN and "<=" may include: the year's last moment
    std::string next;   // a bound that "<" may exclude: the first day of the next year
};

YearBounds BoundsOfYear(long long year, int dialect) {
    // Only SQLite sets next; for the other dialects it stays empty, and ExpandYearToken then uses
    // the inclusive last bound.
    if (dialect == kDialectAccess) {
        return {FormatText("#01/01/%lld#", year), FormatText("#31/12/%lld#", year), {}};
    }
    if (dialect == kDialectSQLite) {
        // SQLite compares date texts: '2018-12-31' (a date without a time),
        // '2018-12-31T10:00' and '2018-12-31 23:59:59.5' all sort after
        // '2018-12-31 23:59:59'. "<" the next year's first day takes every
        // one of them; where the bound must be included (BETWEEN), '~' after
        // the last day sorts after every time text that day can carry.
        return {FormatText("'%04lld-01-01'", year), FormatText("'%04lld-12-31~'", year),
                FormatText("'%04lld-01-01'", year + 1)};
    }
    // ISO texts convert to dates on the other systems.
    return {FormatText("'%04lld-01-01'", year), FormatText("'%04lld-12-31 23:59:59'", year), {}};
}

bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// True when `before` ends with the keyword `word` (followed by its blank) as a word of its own.
bool EndsWithKeyword(std::string_view before, std::string_view word) {
    if (before.size() < word.size()) return false;
    if (FoldUpper(before.substr(before.size() - word.size())) != word) return false;
    // The character before the keyword must not be a letter, digit or "_", so "XAND " does not
    // count as AND.
    return before.size() == word.size() || !IsIdentifierChar(before[before.size() - word.size() - 1]);
}

int CurrentLocalYear() { return SerialToDate(TodaySerial()).year; }

}  // namespace

void ColumnFilter::Clear() {
    description.clear();
    condition.clear();
}

void ColumnFilter::AddDescription(std::string_view entry) {
    if (!description.empty()) description += kJointDescription;
    description += entry;
}

// The first group opens with "(" alone; each later group is joined by OR on a line of its own.
std::string_view RowGroupOpening(std::string_view condition_so_far) {
    return condition_so_far.empty() ? "(\r\n" : "\r\nOR\r\n(";
}

std::string_view DateRangeRowsOpening(std::string_view condition_so_far) {
    return condition_so_far.empty() ? "\r\n" : "\r\nOR\r\n";
}

std::string ComparisonRow(bool negated, std::string_view row_condition) {
    return FormatText("( %s %s )", negated ? "NOT" : "", std::string(row_condition).c_str());
}

std::string CombinedRowCondition(std::string_view row_condition) {
    return "(" + std::string(row_condition) + ")";
}

std::string ValueListCondition(const std::vector<std::string>& sql_values) {
    return "(" + std::string(kFieldPlaceholder) + " IN (" + JoinValues(sql_values) + ") )";
}

std::string DistinctValueListCondition(const std::vector<std::string>& sql_values) {
    return std::string(kFieldPlaceholder) + " IN (" + JoinValues(sql_values) + ")";
}

std::string_view NegatedDescriptionPrefix(UiLanguage language) {
    return language == UiLanguage::English ? "not " : "nicht ";
}

ColumnFilter EmptyColumnFilter(UiLanguage language) {
    return {language == UiLanguage::English ? "empty" : "leer", "~fieldname~ IS NULL"};
}

ColumnFilter NotEmptyColumnFilter(UiLanguage language) {
    return {language == UiLanguage::English ? "not empty" : "nicht leer", "~fieldname~ IS NOT NULL"};
}

// For MySQL, backslashes are doubled because that dialect reads them as escapes in string
// literals. Then each apostrophe is doubled: O'Hara becomes O''Hara.
std::string EscapeSqlText(std::string_view value, int dialect) {
    const std::string text = dialect == kDialectMySql ? ReplaceAll(value, "\\", "\\\\") : std::string(value);
    return ReplaceAll(text, "'", "''");
}

std::string SqlTextLiteral(std::string_view value, int dialect) {
    return "'" + EscapeSqlText(value, dialect) + "'";
}

// Appends to output only on success. An invalid item is warned about and skipped, but the call
// then returns false and leaves output untouched. The IN form is used only when no item is a range
// or comparison. "1, 2, 3" appends column IN (1,2,3), while "1, 5-9" with joiner " OR " appends
// (column =1 OR column BETWEEN 5 AND 9).
bool ParseValueRanges(std::string_view input, std::string& output, std::string_view joiner,
                      std::string_view column_expression) {
    const std::string text = NormaliseValueRanges(input);
    std::string conditions = "(";
    std::string list;
    bool list_form = true;
    bool success = true;
    bool written = false;
    for (const std::string_view item : SplitItems(text)) {
        const std::optional<RangeItem> range = ReadRangeItem(item);
        if (!range) {
            success = false;
            continue;
        }
        if (written) {
            conditions += joiner;
            list += ",";
        }
        conditions += column_expression;
        conditions += range->condition;
        list += range->list_value;
        list_form = list_form && !range->comparison;
        written = true;
    }
    // Input with no items at all, such as only commas, is an error too. The success check avoids a
    // second warning when items were already rejected.
    if (!written && success) {
        Prompt().Warning(text, kInvalidRangeWarning);
        success = false;
    }
    if (!success) return false;

    if (list_form) {
        output += column_expression;
        output += " IN (" + list + ")";
    } else {
        output += conditions + ")";
    }
    return true;
}

void ExpandYearToken(std::string& statement, int dialect) {
    ExpandYearToken(statement, dialect, CurrentLocalYear());
}

// Each token outside string literals is replaced, and the search resumes after the replacement, so
// inserted text is never scanned again. Only an operator directly before the token is absorbed.
// With SQLite and year 2024, "x>=DATE.YEAR" becomes "x >= '2024-01-01'", while "x >= DATE.YEAR"
// (with a blank) gives the bare year "x >= 2024".
void ExpandYearToken(std::string& statement, int dialect, int current_year) {
    size_t token = 0;
    while ((token = FindOutsideStringLiterals(statement, kYearToken, token)) != std::string::npos) {
        long long year = current_year;
        size_t end = token + kYearToken.size();
        const std::string_view after = std::string_view(statement).substr(end);
        // An offset needs exactly one blank on each side of its sign and a digit after it. With
        // year 2024, "DATE.YEAR - 1" gives 2023. Offsets are capped at kMaxYearOffset.
        if ((after.starts_with(" - ") || after.starts_with(" + ")) && after.size() > 3 && IsDigit(after[3])) {
            const ReadIntegerResult offset = ReadInteger(after.substr(3), true);
            const long long years = std::min(offset.value, kMaxYearOffset);
            year += after[1] == '-' ? -years : years;
            end += 3 + offset.length;
        }

        const YearBounds bounds = BoundsOfYear(year, dialect);
        const std::string_view before = std::string_view(statement).substr(0, token);
        size_t from = token;
        std::string replacement;
        // The two-character operators are tested before "=", ">" and "<", because each of them
        // also ends in one of those. With SQLite, "<=" becomes "<" the next year's first day,
        // which keeps every time on the last day.
        if (before.ends_with("<=")) {
            from -= 2;
            replacement = bounds.next.empty() ? " <= " + bounds.last : " < " + bounds.next;
        } else if (before.ends_with(">=")) {
            from -= 2;
            replacement = " >= " + bounds.first;
        } else if (before.ends_with("<>")) {
            from -= 2;
            replacement = " NOT BETWEEN " + bounds.first + " AND " + bounds.last;
        } else if (before.ends_with("=")) {
            from -= 1;
            replacement = " BETWEEN " + bounds.first + " AND " + bounds.last;
        } else if (before.ends_with(">")) {
            from -= 1;
            replacement = bounds.next.empty() ? " > " + bounds.last : " >= " + bounds.next;
        } else if (before.ends_with("<")) {
            from -= 1;
            replacement = " < " + bounds.first;
        } else if (EndsWithKeyword(before, "BETWEEN ")) {
            replacement = "   " + bounds.first;
        } else if (EndsWithKeyword(before, "AND ")) {
            replacement = "   " + bounds.last;
        } else {
            // Without a recognised operator or keyword, the token becomes the year as a number.
            replacement = FormatText("%lld", year);
        }
        statement.replace(from, end - from, replacement);
        token = from + replacement.size();
    }
}

// Text inside apostrophe literals is copied unchanged, so a user value that happens to contain the
// placeholder keeps it.
std::string ReplaceFieldPlaceholder(std::string_view condition, std::string_view column) {
    std::string result;
    size_t copied = 0;
    size_t found = 0;
    while ((found = FindOutsideStringLiterals(condition, kFieldPlaceholder, copied)) !=
           std::string_view::npos) {
        result += condition.substr(copied, found - copied);
        result += column;
        copied = found + kFieldPlaceholder.size();
    }
    result += condition.substr(copied);
    return result;
}

// The literal state is toggled at every apostrophe from from onwards, so from must lie outside a
// literal.
size_t FindOutsideStringLiterals(std::string_view text, std::string_view what, size_t from) {
    if (what.empty()) return std::string_view::npos;
    bool in_literal = false;
    for (size_t i = from; i < text.size(); ++i) {
        // A doubled apostrophe inside a literal closes and reopens it, which leaves the state right.
        if (text[i] == '\'') {
            in_literal = !in_literal;
        } else if (!in_literal && text.substr(i, what.size()) == what) {
            return i;
        }
    }
    return std::string_view::npos;
}

// Reverses AddDescription. An empty description gives one empty entry, and two joints in a row
// give an empty entry between them.
std::vector<std::string_view> SplitDescriptionEntries(std::string_view description) {
    std::vector<std::string_view> entries;
    size_t start = 0;
    while (true) {
        const size_t end = description.find(kJointDescription, start);
        entries.push_back(description.substr(start, end == std::string_view::npos ? std::string_view::npos
                                                                                   : end - start));
        if (end == std::string_view::npos) return entries;
        start = end + kJointDescription.size();
    }
}

}  // namespace kavelo
