#pragma once
// Reading statement text as tokens, the way the translation needs it.
//
// Words are letters (any script), digits, "$" and "_"; a number with its
// decimal point and exponent is one token; a quoted token ('…', "…", […], `…`)
// runs to its closing character, doubled quotes included ('O''Hara' is one
// token); "<=", ">=", "<>", "!=" and "||" are single tokens; every other
// character is a token of its own. Blanks, tabs, CR and LF separate tokens.

#include <string>
#include <string_view>
#include <vector>

namespace kavelo {

struct SqlToken {
    enum class Kind { Word, Number, Quoted, Symbol };
    Kind kind;
    std::string text;
};

std::vector<SqlToken> TokenizeSql(std::string_view text);

// The character that closes a quoted text opened by `opening` (' " [ `), or 0.
char ClosingQuote(char opening);
// One past the end of the quoted text opened at `pos`; doubled quotes stay inside.
size_t QuotedEnd(std::string_view text, size_t pos);

// The text with `from` replaced by `to` outside quotes and brackets only.
std::string ReplaceOutsideQuotes(std::string_view text, std::string_view from, std::string_view to);

// Every whole word `word` (compared ignoring case) outside quotes replaced by `to`.
std::string ReplaceWordOutsideQuotes(std::string_view text, std::string_view word, std::string_view to);

// Position of the first whole-word `word` (compared ignoring case) at
// parenthesis depth 0 and outside quotes, or npos.
size_t FindTopLevelWord(std::string_view text, std::string_view word);

}  // namespace kavelo
