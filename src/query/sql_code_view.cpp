/*
 * Maps the SQL tab's ribbon commands to a text kind and a wrapping, and turns a statement into one
 * string literal per line for C, Visual Basic or Java. WrapSqlCode walks the statement once: line
 * breaks go through Continuation and every other character through AppendEscaped. SqlCodeViewText
 * picks the own-notation or standard text and wraps it. The keyword and function lists are built
 * on first use and matched ignoring case.
 */
#include "query/sql_code_view.h"

#include <algorithm>
#include <array>

#include "common/format.h"
#include "common/text.h"

namespace kavelo {
namespace {

struct CommandView {
    std::string_view command;
    SqlCodeView view;
};

// Commands compare exactly and case-sensitively, so "cmdbuttonsqlkavelo" gets no view.
constexpr std::array<CommandView, 8> kCommandViews = {{
    {"cmdButtonSQLKavelo", {SqlTextKind::OwnNotation, SqlCodeWrapping::None}},
    {"cmdButtonSQLKaveloC", {SqlTextKind::OwnNotation, SqlCodeWrapping::C}},
    {"cmdButtonSQLKaveloVB", {SqlTextKind::OwnNotation, SqlCodeWrapping::VisualBasic}},
    {"cmdButtonSQLKaveloJAVA", {SqlTextKind::OwnNotation, SqlCodeWrapping::Java}},
    {"cmdButtonSQLstandard", {SqlTextKind::StandardSql, SqlCodeWrapping::None}},
    {"cmdButtonSQLstandardC", {SqlTextKind::StandardSql, SqlCodeWrapping::C}},
    {"cmdButtonSQLstandardVB", {SqlTextKind::StandardSql, SqlCodeWrapping::VisualBasic}},
    {"cmdButtonSQLstandardJAVA", {SqlTextKind::StandardSql, SqlCodeWrapping::Java}},
}};

// What ends one literal and opens the next at a line break. Visual Basic needs
// "&" to join the literals, C joins adjacent literals by itself.
std::string_view Continuation(SqlCodeWrapping wrapping) {
    switch (wrapping) {
        case SqlCodeWrapping::C:
            // Blank, closing quote, CR LF, opening quote: "SELECT A\r\nFROM T" becomes "SELECT A "
            // + CR LF + "FROM T" in quotes.
            return " \"\r\n\"";
        case SqlCodeWrapping::VisualBasic:
            return " \" & _\r\n\"";
        case SqlCodeWrapping::Java:
            return " \" +\r\n\"";
        case SqlCodeWrapping::None:
            break;
    }
    // WrapSqlCode returns early for None, so it never uses this plain CR LF.
    return "\r\n";
}

// One character of a line inside the literal.
void AppendEscaped(std::string& out, char c, SqlCodeWrapping wrapping) {
    // The test uses the unsigned byte, so bytes from 0x80 up, such as UTF-8 sequences, are copied
    // unchanged and not taken for control characters.
    const auto byte = static_cast<unsigned char>(c);
    if (wrapping == SqlCodeWrapping::VisualBasic) {
        if (c == '"') {
            out += "\"\"";
        } else if (byte < 0x20 && c != '\t') {
            // Byte 1 becomes `" & Chr(1) & "`, which closes the literal, appends the character and
            // reopens it. A tab stays as it is.
            out += FormatText("\" & Chr(%u) & \"", static_cast<unsigned>(byte));
        } else {
            out += c;
        }
        return;
    }
    if (c == '\\' || c == '"') {
        // A backslash or double quote gets a backslash in front: a double quote becomes \" in C
        // and Java.
        out += '\\';
        out += c;
    } else if (byte < 0x20 && c != '\t') {
        // Three digits, so a digit that follows is not taken into the escape.
        out += FormatText("\\%03o", static_cast<unsigned>(byte));
    } else {
        out += c;
    }
}

bool ContainsFolded(const std::vector<std::string_view>& words, std::string_view word) {
    return std::any_of(words.begin(), words.end(), [&](std::string_view w) { return EqualsFolded(w, word); });
}

}  // namespace

std::optional<SqlCodeView> SqlCodeViewOfCommand(std::string_view command) {
    for (const auto& entry : kCommandViews) {
        if (entry.command == command) return entry.view;
    }
    return std::nullopt;
}

std::string WrapSqlCode(std::string_view sql, SqlCodeWrapping wrapping) {
    // For None the text comes back unchanged, without quotes.
    if (wrapping == SqlCodeWrapping::None) return std::string(sql);
    std::string out = "\"";
    // Room for an eighth more plus both quotes: an 80-character statement reserves 92.
    out.reserve(sql.size() + sql.size() / 8 + 2);
    for (size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (c == '\r' || c == '\n') {
            // CR LF is one break, so the LF is skipped. A lone CR or LF each gives one
            // continuation, and "\r\r" gives two.
            if (c == '\r' && i + 1 < sql.size() && sql[i + 1] == '\n') ++i;
            out += Continuation(wrapping);
        } else {
            AppendEscaped(out, c, wrapping);
        }
    }
    out += '"';
    return out;
}

std::string SqlCodeViewText(const SqlCodeView& view, std::string_view own_notation,
                            std::string_view standard_sql) {
    return WrapSqlCode(view.text == SqlTextKind::OwnNotation ? own_notation : standard_sql, view.wrapping);
}

const std::vector<std::string_view>& SqlKeywords() {
    // Built once on the first call. CSELECT is listed so the own-notation text colours it too.
    static const std::vector<std::string_view> kKeywords = {
        "CSELECT", "SELECT", "FROM", "WHERE", "GROUP", "BY", "HAVING",  "ORDER",       "LIMIT",
        "TOP",     "UNION",  "ALL",  "AND",   "OR",    "IS", "NOT",     "LEFT",        "RIGHT",
        "INNER",   "OUTER",  "JOIN", "ON",    "LIKE",  "IN", "BETWEEN", "GROUP_CONCAT"};
    return kKeywords;
}

const std::vector<std::string_view>& SqlFunctionWords() {
    static const std::vector<std::string_view> kFunctionWords = {
        "Date", "Year", "Month", "NULL", "COUNT", "SUM", "AVG", "MIN", "MAX", "FIRST", "LAST"};
    return kFunctionWords;
}

// A linear scan of the list with EqualsFolded, so "select" and "Sum" match.
bool IsSqlKeyword(std::string_view word) { return ContainsFolded(SqlKeywords(), word); }

bool IsSqlFunctionWord(std::string_view word) { return ContainsFolded(SqlFunctionWords(), word); }

}  // namespace kavelo
