// Laying out a translated statement: one clause a line, sub-selects indented.

#include <set>

#include "common/text.h"
#include "query/sql_tokens.h"
#include "query/statement_translation.h"

namespace kavelo {
namespace {

// The text cut at blanks, tabs and line ends outside quotes and brackets.
std::vector<std::string> Chunks(std::string_view text) {
    std::vector<std::string> chunks;
    std::string chunk;
    char quote = 0;
    for (const char c : text) {
        if (quote) {
            chunk += c;
            if (c == quote) quote = 0;  // a doubled quote closes and reopens: same text
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            if (!chunk.empty()) chunks.push_back(std::move(chunk));
            chunk.clear();
            continue;
        }
        if (c == '\'' || c == '"' || c == '`') quote = c;
        if (c == '[') quote = ']';
        chunk += c;
    }
    if (!chunk.empty()) chunks.push_back(std::move(chunk));
    return chunks;
}

int ParenthesisBalance(std::string_view chunk) {
    int balance = 0;
    char quote = 0;
    for (const char c : chunk) {
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"' || c == '`') {
            quote = c;
        } else if (c == '[') {
            quote = ']';
        } else if (c == '(') {
            ++balance;
        } else if (c == ')') {
            --balance;
        }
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
        if (keyword && chunk == "AND" && between) {
            between = false;
            text += " " + chunk;
        } else if (keyword && !text.empty()) {
            const size_t level = select_depths.empty() ? 0 : select_depths.size() - (chunk == "CSELECT" ? 0 : 1);
            text += "\r\n" + std::string(level, '\t') + chunk;
        } else {
            if (!text.empty()) text += ' ';
            text += chunk;
        }
        if (chunk == "BETWEEN") between = true;
        if (chunk == "CSELECT") select_depths.push_back(depth);
        depth += ParenthesisBalance(chunk);
        while (!select_depths.empty() && select_depths.size() > 1 && depth < select_depths.back()) {
            select_depths.pop_back();
        }
    }

    for (const auto& [from, to] : std::initializer_list<std::pair<const char*, const char*>>{
             {"CSELECTDBO.", "CSELECT"}, {",DBO.", ","}, {" DBO.", " "}, {" (", "("}, {"| |", "||"}, {"]AS", "] AS"}}) {
        text = ReplaceOutsideQuotes(text, from, to);
    }
    text = ReplaceOutsideQuotes(text, "CSELECT", "SELECT");
    return text;
}

}  // namespace kavelo
