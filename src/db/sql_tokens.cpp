/*
 * Splits SQL text into tokens and searches or replaces text outside quotes. QuotedEnd is shared by
 * the tokenizer, the replacers and FindTopLevelWord, so text in '…', "…", […] and `…` is never
 * split, matched or changed, and an unclosed quote runs to the end of the text. TokenizeSql drops
 * blanks, tabs and line breaks and yields quoted parts, numbers, words, the two-character
 * operators and single-character symbols. ReplaceOutsideQuotes, ReplaceWordOutsideQuotes and
 * FindTopLevelWord share the same quote skipping, and the word versions need whole-word,
 * case-insensitive matches.
 */
#include "db/sql_tokens.h"

#include "common/text.h"

namespace kavelo {
namespace {

// The same byte rule as names in sql_text; digits belong to words, so "t1" is one word.
bool IsWordByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '$' || c >= 0x80;  // letters of other scripts, in UTF-8
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Returns 0 for any other character, which lets callers use it as the test for an opening quote;
// the apostrophe is included so string literals are skipped too.
char ClosingQuote(char opening) {
    switch (opening) {
        case '\'':
            return '\'';
        case '"':
            return '"';
        case '[':
            return ']';
        case '`':
            return '`';
        default:
            return 0;
    }
}

// pos must be on an opening quote. For 'it''s' x the doubled apostrophe is stepped over and the
// result is the index just after the last apostrophe; without a closing quote the result is the
// text's size.
size_t QuotedEnd(std::string_view text, size_t pos) {
    const char close = ClosingQuote(text[pos]);
    size_t end = pos + 1;
    while (end < text.size()) {
        if (text[end] == close) {
            // A doubled quote stands for one and does not close the token.
            if (end + 1 < text.size() && text[end + 1] == close) {
                end += 2;
                continue;
            }
            return end + 1;
        }
        ++end;
    }
    return end;
}

std::vector<SqlToken> TokenizeSql(std::string_view text) {
    std::vector<SqlToken> tokens;
    size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++pos;
            continue;
        }
        size_t end = pos + 1;
        SqlToken::Kind kind = SqlToken::Kind::Symbol;
        if (ClosingQuote(c)) {
            end = QuotedEnd(text, pos);
            kind = SqlToken::Kind::Quoted;
        } else if (IsDigit(c) || (c == '.' && pos + 1 < text.size() && IsDigit(text[pos + 1]) &&
                                  (tokens.empty() || tokens.back().kind == SqlToken::Kind::Symbol))) {
            kind = SqlToken::Kind::Number;
            end = pos;
            while (end < text.size() && IsDigit(text[end])) ++end;
            if (end < text.size() && text[end] == '.') {
                ++end;
                while (end < text.size() && IsDigit(text[end])) ++end;
            }
            if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
                size_t exponent = end + 1;
                if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
                // The exponent is taken only when a digit follows "e" and the optional sign;
                // otherwise end stays before the "e".
                if (exponent < text.size() && IsDigit(text[exponent])) {
                    end = exponent;
                    while (end < text.size() && IsDigit(text[end])) ++end;
                }
            }
            // Digits run on into letters ("2018er", "1x"): then the whole is a word.
            if (end < text.size() && IsWordByte(static_cast<unsigned char>(text[end])) && text[end] != '.') {
                // "2e+" becomes the word "2e" followed by the symbol "+", since the "e" without
                // digits runs on as a letter.
                kind = SqlToken::Kind::Word;
                while (end < text.size() && IsWordByte(static_cast<unsigned char>(text[end]))) ++end;
            }
        } else if (IsWordByte(static_cast<unsigned char>(c))) {
            kind = SqlToken::Kind::Word;
            while (end < text.size() && IsWordByte(static_cast<unsigned char>(text[end]))) ++end;
        } else if (pos + 1 < text.size()) {
            const std::string_view pair = text.substr(pos, 2);
            // Any other character, and a last character standing alone, becomes a one-character
            // symbol.
            if (pair == "<=" || pair == ">=" || pair == "<>" || pair == "!=" || pair == "||") end = pos + 2;
        }
        tokens.push_back({kind, std::string(text.substr(pos, end - pos))});
        pos = end;
    }
    return tokens;
}

namespace {

// Copies `text` with quoted parts as they stand; elsewhere, where `match`
// gives a length above 0, that many characters are replaced by `to`.
template <typename Match>
std::string ReplaceMatchesOutsideQuotes(std::string_view text, std::string_view to, Match match) {
    std::string out;
    size_t pos = 0;
    while (pos < text.size()) {
        // The quote test runs before `match`, so a match that would begin on a quote character is
        // never found.
        if (ClosingQuote(text[pos])) {
            const size_t end = QuotedEnd(text, pos);
            out.append(text.substr(pos, end - pos));
            pos = end;
        } else if (const size_t length = match(pos); length > 0) {
            out.append(to);
            pos += length;
        } else {
            out += text[pos++];
        }
    }
    return out;
}

bool WordAt(std::string_view text, size_t pos, std::string_view folded_word) {
    // Both sides must be word boundaries and the comparison is case-insensitive; `folded_word`
    // must be upper case already. "order" matches in "x order by" but not in "reorder" or
    // "order_id".
    const bool starts_word = pos == 0 || !IsWordByte(static_cast<unsigned char>(text[pos - 1]));
    const size_t end = pos + folded_word.size();
    return starts_word && end <= text.size() &&
           FoldUpper(text.substr(pos, folded_word.size())) == folded_word &&
           (end == text.size() || !IsWordByte(static_cast<unsigned char>(text[end])));
}

}  // namespace

std::string ReplaceOutsideQuotes(std::string_view text, std::string_view from, std::string_view to) {
    return ReplaceMatchesOutsideQuotes(text, to, [&](size_t pos) -> size_t {
        // An empty `from` never matches and the text is copied unchanged; the match is
        // case-sensitive and may lie inside a word.
        const bool hit = !from.empty() && text[pos] == from.front() && text.substr(pos, from.size()) == from;
        return hit ? from.size() : 0;
    });
}

std::string ReplaceWordOutsideQuotes(std::string_view text, std::string_view word, std::string_view to) {
    const std::string folded_word = FoldUpper(word);
    return ReplaceMatchesOutsideQuotes(
        text, to, [&](size_t pos) -> size_t { return WordAt(text, pos, folded_word) ? word.size() : 0; });
}

// Returns the first whole-word match outside quotes and parentheses: in "SELECT (SELECT x FROM t)
// FROM u" FROM is found at the second occurrence. A surplus ")" drives depth below 0, after which
// nothing more matches.
size_t FindTopLevelWord(std::string_view text, std::string_view word) {
    const std::string folded_word = FoldUpper(word);
    int depth = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        if (ClosingQuote(c)) {
            pos = QuotedEnd(text, pos);
            continue;
        }
        if (c == '(') ++depth;
        if (c == ')') --depth;
        if (depth == 0 && WordAt(text, pos, folded_word)) return pos;
        ++pos;
    }
    return std::string_view::npos;
}

}  // namespace kavelo
