// Laying out a translated statement: one clause a line, sub-selects indented.

#include <set>

#include "common/text.h"
#include "db/sql_tokens.h"
#include "query/statement_translation.h"

namespace kavelo {
namespace {

// Lays a translated statement out for display. Chunks cuts the text into blank-separated pieces,
// and FinishStatement starts a new line before each clause keyword, indented by how many CSELECT
// sub-selects are open. ParenthesisBalance follows the parenthesis depth chunk by chunk, so a
// sub-select's indentation ends once the depth falls below the depth where it began. A final pass
// of replacements outside quotes drops DBO. prefixes and tightens spacing, and only after that
// renames CSELECT to SELECT.
bool IsLayoutBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The text cut at blanks, tabs and line ends outside quotes and brackets.
std::vector<std::string> Chunks(std::string_view text) {
    std::vector<std::string> chunks;
    size_t pos = 0;
    while (pos < text.size()) {
        if (IsLayoutBlank(text[pos])) {
            ++pos;
            continue;
        }
        const size_t start = pos;
        while (pos < text.size() && !IsLayoutBlank(text[pos]))
            pos = ClosingQuote(text[pos]) ? QuotedEnd(text, pos) : pos + 1;
        chunks.emplace_back(text.substr(start, pos - start));
    }
    return chunks;
}

// Counts the net parentheses of one chunk and ignores quoted text, so "COUNT(X))" gives -1.
int ParenthesisBalance(std::string_view chunk) {
    int balance = 0;
    for (size_t pos = 0; pos < chunk.size();) {
        if (ClosingQuote(chunk[pos])) {
            pos = QuotedEnd(chunk, pos);
            continue;
        }
        if (chunk[pos] == '(') ++balance;
        if (chunk[pos] == ')') --balance;
        ++pos;
    }
    return balance;
}

}  // namespace

std::string FinishStatement(std::string_view translated) {
    static const std::set<std::string> kLineWords{"CSELECT", "FROM",   "LEFT",  "INNER", "WHERE", "AND",
                                                  "GROUP",   "HAVING", "ORDER", "UNION", "LIMIT"};
    const std::string unmasked = ReplaceOutsideQuotes(translated, "XXXMORFXXX", "FROM");

    std::string text;
    std::vector<int> select_depths;  // parenthesis depth at which each open CSELECT began
    int depth = 0;
    bool between = false;
    for (const std::string& chunk : Chunks(unmasked)) {
        const bool keyword = kLineWords.contains(chunk);
        // The AND of "BETWEEN x AND y" stays on the current line, and only the first AND after a
        // BETWEEN is treated this way.
        if (keyword && chunk == "AND" && between) {
            between = false;
            text += " " + chunk;
        } else if (keyword && !text.empty()) {
            // The level is the number of open sub-selects. A CSELECT is indented by the count
            // before it is pushed, and any other keyword by one less. With one outer CSELECT open,
            // a nested CSELECT and its FROM both get one tab, while the outer FROM gets none.
            const size_t level =
                select_depths.empty() ? 0 : select_depths.size() - (chunk == "CSELECT" ? 0 : 1);
            text += "\r\n" + std::string(level, '\t') + chunk;
        } else {
            if (!text.empty()) text += ' ';
            text += chunk;
        }
        if (chunk == "BETWEEN") between = true;
        if (chunk == "CSELECT") select_depths.push_back(depth);
        depth += ParenthesisBalance(chunk);
        // A sub-select closes once the depth falls below the depth it began at, but the outermost
        // entry is never removed.
        while (!select_depths.empty() && select_depths.size() > 1 && depth < select_depths.back()) {
            select_depths.pop_back();
        }
    }

    for (const auto& [from, to] :
         std::initializer_list<std::pair<const char*, const char*>>{{"CSELECTDBO.", "CSELECT"},
                                                                    {",DBO.", ","},
                                                                    {" DBO.", " "},
                                                                    {" (", "("},
                                                                    {"| |", "||"},
                                                                    {"]AS", "] AS"}}) {
        text = ReplaceOutsideQuotes(text, from, to);
    }
    // This rename comes last because the CSELECTDBO. rule above needs the CSELECT form.
    text = ReplaceOutsideQuotes(text, "CSELECT", "SELECT");
    return text;
}

}  // namespace kavelo
