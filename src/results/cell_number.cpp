/*
 * Reads numbers back from result cell texts and sums them. ReadCellNumber first turns the text
 * into plain digits, either by dropping commas or by reading it with its numberFormated format.
 * ReadDigits then parses those digits into a double and, where exact, a 64-bit whole value.
 * CellNumberFunction offers the same reading to SQLite, and CNumberSum adds CellNumbers, keeping
 * an exact integer total until a fraction or an overflow forces the long double total.
 */
#include "results/cell_number.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>

#include "db/sqlite_database.h"
#include "query/query_tree_ids.h"
#include "model/sql_dialect.h"

namespace kavelo {
namespace {

// Doubles hold every whole number up to 2^53 exactly.
constexpr double kExactDoubleLimit = 9007199254740992.0;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A plain number text as the C library reads it: "," dropped (thousands).
std::string PlainDigits(std::string_view text) {
    std::string digits;
    digits.reserve(text.size());
    for (const char c : text) {
        if (c != ',') digits += c;
    }
    return digits;
}

// A numberFormated text turned into a plain number text: the format's prefix
// dropped, "." (grouping) skipped, "," as the decimal point, ended by the suffix.
std::string FormattedDigits(std::string_view text, std::string_view number_format) {
    // Only the text before the first '#' counts as the prefix; for example, format "€ #.###,00"
    // removes "€ " from "€ 1.234,57".
    const size_t hash = number_format.find('#');
    if (hash != std::string_view::npos) {
        const std::string_view prefix = number_format.substr(0, hash);
        if (!prefix.empty() && text.starts_with(prefix)) text.remove_prefix(prefix.size());
    }
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    std::string digits;
    size_t pos = 0;
    if (pos < text.size() && text[pos] == '-') digits += text[pos++];
    if (text.substr(pos).starts_with("inf")) return digits + "inf";
    bool fraction = false;
    // Digits are copied, '.' is skipped before the decimal comma, the first ',' becomes '.', and
    // any other character ends the number, so "1.234,57 EUR" gives "1234.57".
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (IsDigit(c)) {
            digits += c;
        } else if (c == '.' && !fraction) {
            continue;
        } else if (c == ',' && !fraction) {
            fraction = true;
            digits += '.';
        } else {
            break;
        }
    }
    return digits;
}

CellNumber ReadDigits(std::string_view digits) {
    // What is no number (an empty cell) counts as a whole 0, so it keeps integer sums exact.
    CellNumber number{0, true, 0};
    while (!digits.empty() && (digits.front() == ' ' || digits.front() == '+')) digits.remove_prefix(1);
    const char* first = digits.data();
    const char* last = digits.data() + digits.size();
    double value = 0;
    // Unparsable text and NaN keep the whole zero, while "inf" parses as a double.
    if (std::from_chars(first, last, value).ec != std::errc() || std::isnan(value)) return number;
    number = CellNumber{value, false, 0};
    int64_t whole = 0;
    // A second, integer parse decides whether the number is whole, and it keeps digits beyond
    // double precision exact.
    const auto [end, error] = std::from_chars(first, last, whole);
    if (error == std::errc()) {
        // "12" and "12.000" are whole; "12.5" and "1e3" are read as doubles.
        const char* rest = end;
        if (rest < last && *rest == '.') {
            ++rest;
            while (rest < last && *rest == '0') ++rest;
            if (rest < last && IsDigit(*rest)) return number;
        }
        // When an exponent follows the integer part, "1e3" becomes the whole number 1000, while
        // "1.0e+20" stays a double because it is past 2^53.
        if (rest < last && (*rest == 'e' || *rest == 'E')) {
            if (std::fabs(value) < kExactDoubleLimit && value == std::trunc(value)) {
                number.is_whole = true;
                number.whole = static_cast<int64_t>(value);
            }
            return number;
        }
        number.is_whole = true;
        number.whole = whole;
    } else if (std::isfinite(value) && std::fabs(value) < kExactDoubleLimit && value == std::trunc(value)) {
        number.is_whole = true;
        number.whole = static_cast<int64_t>(value);
    }
    return number;
}

void CellNumberFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    // Numbers and NULL pass through unchanged; text and blobs are read as cell texts, with the
    // second argument as the format.
    switch (sqlite3_value_type(argv[0])) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            sqlite3_result_value(context, argv[0]);
            return;
        case SQLITE_NULL:
            sqlite3_result_null(context);
            return;
        default:
            break;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const auto* format = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    const CellNumber number = ReadCellNumber(text ? text : "", format ? format : "");
    // Whole results are returned as SQLite integers, so integer sums in SQL stay exact.
    if (number.is_whole) {
        sqlite3_result_int64(context, number.whole);
    } else {
        sqlite3_result_double(context, number.value);
    }
}

}  // namespace

CellNumber ReadCellNumber(std::string_view text, std::string_view number_format) {
    return ReadDigits(number_format.empty() ? PlainDigits(text) : FormattedDigits(text, number_format));
}

std::vector<std::string> QueryNumberFormats(const CQuickList& query_tree, int dialect) {
    std::vector<std::string> formats;
    const CQuickListItem* node = query_tree.FindTopLevelItem(kSelectedColumnsNode);
    if (!node) return formats;
    for (const auto& row : node->Children()) {
        // Only SQLite connections with format kind "3" get a format. Every other row gets an empty
        // text, so there is still one entry per select-list column.
        const bool formatted = dialect == kDialectSQLite && row->Text(kCellFormatKind) == "3";
        formats.push_back(formatted ? row->Text(kCellFormat) : std::string());
    }
    return formats;
}

bool RegisterCellNumberFunction(CDBSQLite::CDatabase& database) {
    if (!database.Handle()) return false;
    // The function is registered for two arguments and flagged deterministic and innocuous. This
    // returns false when there is no open handle or when SQLite refuses the registration.
    return sqlite3_create_function_v2(database.Handle(), "kaveloCellNumber", 2,
                                      SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                      CellNumberFunction, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void CNumberSum::Add(const CellNumber& number) {
    // The long double total is always kept up to date, so Value has a result once the exact total
    // is given up.
    sum_ += number.is_whole ? static_cast<long double>(number.whole) : static_cast<long double>(number.value);
    // The exact total stops at the first non-whole number or at a 64-bit overflow, and it never
    // resumes.
    if (whole_ && (!number.is_whole || __builtin_add_overflow(sum_whole_, number.whole, &sum_whole_))) {
        whole_ = false;
    }
}

CellNumber CNumberSum::AsCellNumber() const {
    CellNumber number;
    number.value = static_cast<double>(Value());
    number.is_whole = whole_;
    number.whole = sum_whole_;
    return number;
}

}  // namespace kavelo
