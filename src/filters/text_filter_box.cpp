/*
 * Turns a text column's two grids into a ColumnFilter. Exact values become SQL text literals in an
 * IN list. Each pattern row becomes LIKE conditions, joined with AND within the row, with the rows
 * joined in one group after the value list. The description written beside the condition quotes
 * each entry, marks patterns with "*" and negated rows with "<>", and SetFromDescription reads
 * that form back into the grids. The dialect decides how wildcards typed by the user are escaped.
 */
#include "filters/text_filter_box.h"

#include "common/text.h"
#include "filters/expression_table.h"

namespace kavelo {
namespace {

// Between two quoted entries the description holds "' ; '". Once the outer quotes are stripped,
// this splits the entries.
constexpr std::string_view kEntrySeparator = "' ; '";

// "a  b" -> "a b", "er + ma" -> "er+ma": the words of a contains cell.
std::vector<std::string> ContainsWords(std::string_view typed) {
    std::string text(typed);
    while (text.find("  ") != std::string::npos) text = ReplaceAll(text, "  ", " ");
    // Blanks around "+" are removed, so "er + ma" becomes "er+ma" and then the words "er" and
    // "ma".
    text = ReplaceAll(text, " + ", "+");
    text = ReplaceAll(text, " +", "+");
    text = ReplaceAll(text, "+ ", "+");
    std::vector<std::string> words;
    size_t start = 0;
    // Runs once past the last "+" so the final word is taken. Empty words from "++" or an outer
    // "+" are skipped.
    while (start <= text.size()) {
        size_t end = text.find('+', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) words.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// A typed pattern as the body of a LIKE pattern. "*" is the user's wildcard.
// Elsewhere "%" and "_" are wildcards of LIKE, so typed ones are escaped with
// a backslash (and a typed backslash too, which then is the escape
// character); `escaped` tells the caller to add the ESCAPE clause. MS Access
// has "*" as its own wildcard and treats "%" and "_" as ordinary characters,
// but "?", "#" and "[" are wildcards there: those go into brackets.
std::string LikePatternBody(std::string_view typed, int dialect, bool& escaped) {
    std::string body;
    for (const char c : typed) {
        // In Access a typed "*" passes through unchanged, since it is already Access's wildcard.
        if (dialect == kDialectAccess) {
            if (c == '?' || c == '#' || c == '[') {
                body += '[';
                body += c;
                body += ']';
            } else {
                body += c;
            }
        } else if (c == '*') {
            body += '%';
        } else if (c == '%' || c == '_' || c == '\\') {
            body += '\\';
            body += c;
            // Set only outside Access, so the ESCAPE clause is added only for dialects where a
            // backslash was inserted.
            escaped = true;
        } else {
            body += c;
        }
    }
    return body;
}

// Collapses the stars that meet in a description, e.g. "ab*" + "*cd*" = "ab**cd*" becomes
// "ab*cd*".
std::string CollapseStars(std::string text) {
    while (text.find("**") != std::string::npos) text = ReplaceAll(text, "**", "*");
    return text;
}

}  // namespace

CTextFilterBox::CTextFilterBox(int dialect, UiLanguage language) : dialect_(dialect), language_(language) {}

std::vector<std::string> CTextFilterBox::ValueGridCaptions() const {
    return {"", ByLanguage(language_, "(not)", "(nicht)"),
            ByLanguage(language_, "equal", "exakter Wortlaut")};
}

std::vector<std::string> CTextFilterBox::PatternGridCaptions() const {
    return {"", ByLanguage(language_, "(not)", "(nicht)"),
            ByLanguage(language_, "starts with", "beginnt mit"),
            ByLanguage(language_, "and contains",
                       "enthält <bold>+</bold> enthält <bold>+</bold> enthält <bold>+</bold> ..."),
            ByLanguage(language_, "and ends with", "endet mit")};
}

std::string CTextFilterBox::RowLabel(int row) { return std::to_string(row + 1) + "."; }

void CTextFilterBox::Clear() {
    values_.fill({});
    patterns_.fill({});
}

std::string CTextFilterBox::LikeCondition(bool negated, std::string_view before, std::string_view pattern,
                                          std::string_view after) const {
    bool escaped = false;
    const std::string body = LikePatternBody(pattern, dialect_, escaped);
    std::string condition = std::string(kFieldPlaceholder) + (negated ? " NOT LIKE " : " LIKE ");
    // `before` and `after` are added after escaping, so their "%" stays a wildcard.
    condition += SqlTextLiteral(std::string(before) + body + std::string(after), dialect_);
    if (escaped) condition += " ESCAPE " + SqlTextLiteral("\\", dialect_);
    return condition;
}

std::string CTextFilterBox::PatternRowCondition(const TextPatternRow& row) const {
    // A row "ab" / "x+y" / "" gives three LIKE parts: 'ab%', '%x%' and '%y%'. A negated row
    // negates each part, so NOT LIKE must hold for every part. A row with all cells empty gives an
    // empty text, which GetFilter skips.
    std::vector<std::string> parts;
    if (!row.starts_with.empty()) parts.push_back(LikeCondition(row.negated, "", row.starts_with, "%"));
    for (const std::string& word : ContainsWords(row.contains)) {
        parts.push_back(LikeCondition(row.negated, "%", word, "%"));
    }
    if (!row.ends_with.empty()) parts.push_back(LikeCondition(row.negated, "%", row.ends_with, ""));
    std::string condition;
    for (const std::string& part : parts) {
        if (!condition.empty()) condition += " AND ";
        condition += part;
    }
    return condition;
}

ColumnFilter CTextFilterBox::GetFilter() const {
    ColumnFilter filter;
    std::vector<std::string> literals;
    for (const TextValueRow& row : values_) {
        if (row.value.empty()) continue;
        filter.AddDescription("'" + row.value + "'");
        literals.push_back(SqlTextLiteral(row.value, dialect_));
    }
    // The description quotes each value as typed; the condition gets the dialect's literal.
    if (!literals.empty()) filter.condition = ValueListCondition(literals);

    bool group_open = false;
    for (const TextPatternRow& row : patterns_) {
        const std::string row_condition = PatternRowCondition(row);
        if (row_condition.empty()) continue;
        // The first pattern row opens the group after any value list, and later rows are joined
        // with kJointGridRows.
        filter.condition += group_open ? kJointGridRows : RowGroupOpening(filter.condition);
        group_open = true;
        filter.condition += "( " + row_condition + " )";

        std::string entry;
        // Starts "ab" and ends "z" give "ab**z", which collapses to "ab*z". A negated row writes
        // "<> 'ab*z'".
        if (!row.starts_with.empty()) entry += row.starts_with + "*";
        if (!row.contains.empty()) entry += "*" + row.contains + "*";
        if (!row.ends_with.empty()) entry += "*" + row.ends_with;
        filter.AddDescription((row.negated ? "<> '" : "'") + CollapseStars(entry) + "'");
    }
    if (group_open) filter.condition += kRowGroupClosing;
    return filter;
}

void CTextFilterBox::SetFromDescription(std::string_view description) {
    Clear();
    // "'a' ; <> 'b*'" -> "a' ; '!b*": the entries between the separators.
    std::string text = ReplaceAll(description, "<> '", "'!");
    // Strips the quotes of the first and last entry. The inner quotes are part of kEntrySeparator.
    if (text.starts_with('\'')) text.erase(0, 1);
    if (text.ends_with('\'')) text.pop_back();
    size_t value_row = 0;
    size_t pattern_row = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(kEntrySeparator, start);
        if (end == std::string::npos) end = text.size();
        std::string_view entry = std::string_view(text).substr(start, end - start);
        // After the last entry, start moves past the text's end and the loop stops.
        start = end + kEntrySeparator.size();
        if (entry.empty()) continue;

        // An entry without "*" is an exact value. GetFilter always writes at least one "*" in a
        // pattern entry.
        const size_t first = entry.find('*');
        if (first == std::string_view::npos) {
            if (value_row < values_.size()) values_[value_row++].value = std::string(entry);
            continue;
        }
        // Pattern entries beyond the grid's rows are dropped.
        if (pattern_row >= patterns_.size()) continue;
        TextPatternRow& row = patterns_[pattern_row++];
        if (entry.starts_with('!')) {
            row.negated = true;
            entry.remove_prefix(1);
        }
        // Between the first and the last "*" is the contains cell, "*"s typed there included.
        const size_t star = entry.find('*');
        // With one "*", star equals last: "ab*" gives starts "ab" and an empty ends; "*z" gives
        // ends "z"; and the contains cell stays empty.
        const size_t last = entry.rfind('*');
        row.starts_with = std::string(entry.substr(0, star));
        // "ab*x+y*z" has star 2 and last 6, giving starts "ab", contains "x+y" and ends "z".
        if (last > star) row.contains = std::string(entry.substr(star + 1, last - star - 1));
        row.ends_with = std::string(entry.substr(last + 1));
        // The row is reset, its negation included, and its index is reused by the next pattern
        // entry.
        if (row.Empty()) {  // a bare "*" filters nothing
            row = {};
            --pattern_row;
        }
    }
}

}  // namespace kavelo
