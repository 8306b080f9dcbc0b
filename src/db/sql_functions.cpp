/*
 * Implements the three SQLite scalar functions that the header describes and registers them on a
 * connection. CallFormatter wraps both formatters with the NULL checks and catches exceptions
 * before they reach SQLite; calendarWeek has its own frame. Values become numbers through NumberOf
 * (integers, reals, and texts that read as a number in full) and dates through DateFieldsOfText
 * (SQL date texts first, then ParseDateText). What cannot be read is handed back unchanged with
 * sqlite3_result_value, and produced text is passed with SQLITE_TRANSIENT so SQLite copies it
 * before the temporary string goes away.
 */
#include "db/sql_functions.h"

#include <sqlite3.h>

#include <charconv>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "common/text.h"
#include "db/number_format.h"
#include "filters/date_library.h"

namespace kavelo {
namespace {

// The text is fetched before the byte count, so the count is that of the text form; a null
// pointer, as for SQL NULL, gives an empty view.
std::string_view TextOf(sqlite3_value* value) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    if (text == nullptr) return {};
    return {text, static_cast<size_t>(sqlite3_value_bytes(value))};
}

// The number a text spells out in full, read in the "C" locale.
std::optional<double> NumberInText(std::string_view text) {
    // After trimming the whole text must be consumed: "12.5 " and "-3e2" read, "12,5" and "12 EUR"
    // do not, and from_chars also refuses a leading "+".
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    double number = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return number;
}

// Blobs and NULL are no number; integers are read as doubles.
std::optional<double> NumberOf(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            return sqlite3_value_double(value);
        case SQLITE_TEXT:
            return NumberInText(TextOf(value));
        default:
            return std::nullopt;
    }
}

void ResultText(sqlite3_context* context, const std::string& text) {
    sqlite3_result_text(context, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// A day number of 0 or below from ParseDateText counts as no date.
std::optional<DateFields> DateFieldsOfText(std::string_view text) {
    if (auto fields = ParseSqlDateText(text)) return fields;
    const int day_number = ParseDateText(Trim(text));
    if (day_number <= 0) return std::nullopt;
    return SerialToFields(day_number);
}

// A text such as "abc" or a blob comes back as it was stored.
void NumberFormated(sqlite3_context* context, sqlite3_value* value, std::string_view format) {
    if (const auto number = NumberOf(value)) {
        ResultText(context, FormatNumberText(*number, format));
    } else {
        sqlite3_result_value(context, value);
    }
}

// Day 0 gives NULL whether stored as the number 0 or the text "0".
void DateFormated(sqlite3_context* context, sqlite3_value* value, std::string_view format) {
    const std::optional<double> number = NumberOf(value);
    if (number && *number == 0) {
        // Day 0 stands for a missing date.
        sqlite3_result_null(context);
        return;
    }
    std::optional<DateFields> fields;
    if (number) {
        // A number outside the supported years is not tried as text, so it comes back unchanged.
        if (IsInSupportedYears(*number)) fields = SerialToFields(*number);
    } else if (sqlite3_value_type(value) == SQLITE_TEXT) {
        fields = DateFieldsOfText(TextOf(value));
    }
    if (fields) {
        ResultText(context, FormatDateFields(format, *fields));
    } else {
        sqlite3_result_value(context, value);
    }
}

// The date a value names, read as dateFormated reads it; nothing for day 0 and for what is no date.
std::optional<DateFields> DateOfValue(sqlite3_value* value) {
    // Unlike DateFormated, a number outside the supported years gives nothing here, so
    // calendarWeek returns NULL where dateFormated returns the value.
    if (const auto number = NumberOf(value)) {
        if (*number == 0 || !IsInSupportedYears(*number)) return std::nullopt;
        return SerialToFields(*number);
    }
    if (sqlite3_value_type(value) == SQLITE_TEXT) return DateFieldsOfText(TextOf(value));
    return std::nullopt;
}

void CalendarWeekOf(sqlite3_context* context, int argc, sqlite3_value** argv) {
    try {
        // Registration fixes one argument; any other count gives NULL.
        const std::optional<DateFields> date = argc == 1 ? DateOfValue(argv[0]) : std::nullopt;
        if (date) {
            sqlite3_result_int(context, CalendarWeek(date->day, date->month, date->year));
        } else {
            sqlite3_result_null(context);
        }
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(context);
    }
}

// The common frame of both formatters: NULL in, NULL out, and no exception may reach SQLite's C code.
template <void (*Format)(sqlite3_context*, sqlite3_value*, std::string_view)>
void CallFormatter(sqlite3_context* context, int argc, sqlite3_value** argv) {
    // The NULL test runs before Format, so NULL in either place gives NULL without formatting; an
    // empty format is passed on.
    if (argc != 2 || sqlite3_value_type(argv[0]) == SQLITE_NULL ||
        sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    try {
        // The format is read in its text form even when it is stored as a number.
        Format(context, argv[0], TextOf(argv[1]));
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(context);
    } catch (const std::exception& error) {
        sqlite3_result_error(context, error.what(), -1);
    }
}

}  // namespace

int RegisterKaveloSqlFunctions(sqlite3* db) {
    // SQLITE_DETERMINISTIC lets SQLite use the functions in index expressions and compute them
    // once for constant arguments.
    constexpr int kFlags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // Registration stops at the first failure; functions registered before it stay on the
    // connection.
    int rc = sqlite3_create_function_v2(db, "numberFormated", 2, kFlags, nullptr,
                                        CallFormatter<NumberFormated>, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_create_function_v2(db, "dateFormated", 2, kFlags, nullptr, CallFormatter<DateFormated>,
                                    nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    return sqlite3_create_function_v2(db, "calendarWeek", 1, kFlags, nullptr, CalendarWeekOf, nullptr,
                                      nullptr, nullptr);
}

}  // namespace kavelo
