/*
 * Turns plain text into SQL pieces: values as string literals with doubled apostrophes, names as
 * identifiers in one of three quoting styles. SqlIdentifier leaves a name alone when
 * IsBareIdentifier or IsQuotedIdentifier accepts it and quotes it otherwise, so a name that was
 * quoted once is not quoted a second time; UnquoteSqlIdentifier undoes any of the three styles.
 * The reserved word list is part of the bare-name rule.
 */
#include "db/sql_text.h"

#include <algorithm>
#include <array>

#include "common/text.h"

namespace kavelo {
namespace {

// Words that do not stand bare as a name in SQLite or in the other systems'
// common SQL, and the words the statement analysis reads as the start of a
// clause or a sub-statement. Sorted, upper case.
constexpr std::array<std::string_view, 82> kReservedWords{
    "ADD",        "ALL",         "ALTER",         "AND",          "AS",
    "ASC",        "AUTOINCREMENT", "BETWEEN",     "BY",           "CASE",
    "CHECK",      "COLLATE",     "COMMIT",        "CONSTRAINT",   "CREATE",
    "CROSS",      "CSELECT",     "CURRENT_DATE",  "CURRENT_TIME", "CURRENT_TIMESTAMP",
    "DEFAULT",    "DEFERRABLE",  "DELETE",        "DESC",         "DISTINCT",
    "DROP",       "ELSE",        "END",           "ESCAPE",       "EXCEPT",
    "EXISTS",     "FETCH",       "FOREIGN",       "FROM",         "FULL",
    "GROUP",      "HAVING",      "IN",            "INDEX",        "INNER",
    "INSERT",     "INTERSECT",   "INTO",          "IS",           "ISNULL",
    "JOIN",       "LEFT",        "LIKE",          "LIMIT",        "MINUS",
    "NATURAL",    "NOT",         "NOTHING",       "NOTNULL",      "NULL",
    "OFFSET",     "ON",          "OR",            "ORDER",        "OUTER",
    "PRIMARY",    "REFERENCES",  "RETURNING",     "RIGHT",        "ROLLBACK",
    "SELECT",     "SET",         "TABLE",         "THEN",         "TO",
    "TOP",        "TRANSACTION", "UNION",         "UNIQUE",       "UPDATE",
    "USER",       "USING",       "VALUES",        "WHEN",         "WHERE",
    "WINDOW",     "WITH",
};

// Every byte from 0x80 up counts, so any multi-byte UTF-8 character is taken as part of a name.
bool IsNameByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           c >= 0x80;  // letters of other scripts, in UTF-8
}

}  // namespace

// O'Hara becomes O''Hara; the caller supplies the enclosing apostrophes.
std::string DoubleApostrophes(std::string_view text) { return ReplaceAll(text, "'", "''"); }

std::string SqlStringLiteral(std::string_view text) { return "'" + DoubleApostrophes(text) + "'"; }

std::string QuoteSqlIdentifier(std::string_view name, IdentifierQuotes quotes) {
    switch (quotes) {
        // Only the closing character is doubled: a]b becomes [a]]b], and an opening "[" inside
        // stays single.
        case IdentifierQuotes::Brackets: return "[" + ReplaceAll(name, "]", "]]") + "]";
        case IdentifierQuotes::Backticks: return "`" + ReplaceAll(name, "`", "``") + "`";
        // Double breaks out of the switch to the standard quotes below, which double an inner '"'.
        case IdentifierQuotes::Double: break;
    }
    return "\"" + ReplaceAll(name, "\"", "\"\"") + "\"";
}

bool IsBareIdentifier(std::string_view name) {
    // "order_id" and "Straße" stand bare; "", "2018er", "$x", "a b" and "Order", which folds to
    // ORDER in the list, do not.
    if (name.empty() || (name.front() >= '0' && name.front() <= '9') || name.front() == '$') return false;
    if (!std::all_of(name.begin(), name.end(), [](char c) { return IsNameByte(static_cast<unsigned char>(c)); })) {
        return false;
    }
    return !std::binary_search(kReservedWords.begin(), kReservedWords.end(), FoldUpper(name));
}

bool IsQuotedIdentifier(std::string_view name) {
    if (name.size() < 2) return false;
    const char open = name.front();
    // Brackets are the only style whose closing character differs; an apostrophe never opens an
    // identifier.
    const char close = open == '[' ? ']' : open;
    if ((open != '"' && open != '`' && open != '[') || name.back() != close) return false;
    // Inside, a closing character must come doubled.
    const std::string_view inner = name.substr(1, name.size() - 2);
    for (size_t i = 0; i < inner.size(); ++i) {
        if (inner[i] != close) continue;
        // "\"a\"\"b\"" is accepted with its doubled quote; "\"a\"b\"" is not, because the inner
        // '"' stands alone.
        if (i + 1 >= inner.size() || inner[i + 1] != close) return false;
        ++i;
    }
    return true;
}

std::string SqlIdentifier(std::string_view name, IdentifierQuotes quotes) {
    // "Order" becomes "\"Order\"" while "[Order]" is kept as it is, whatever style `quotes` names.
    if (IsBareIdentifier(name) || IsQuotedIdentifier(name)) return std::string(name);
    return QuoteSqlIdentifier(name, quotes);
}

std::string UnquoteSqlIdentifier(std::string_view name) {
    if (!IsQuotedIdentifier(name)) return std::string(name);
    const std::string_view inner = name.substr(1, name.size() - 2);
    switch (name.front()) {
        case '"': return ReplaceAll(inner, "\"\"", "\"");
        case '`': return ReplaceAll(inner, "``", "`");
        // Only a name opened with "[" reaches this branch, since IsQuotedIdentifier accepts just
        // three opening characters.
        default: return ReplaceAll(inner, "]]", "]");
    }
}

}  // namespace kavelo
