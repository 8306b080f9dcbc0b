#include "model/field_definition.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "common/format.h"
#include "common/text.h"
#include "model/field_text.h"

namespace kavelo {
namespace {

using namespace field_text;

enum class TokenKind { Text, Return, Krit, If, Then, Else, End };

struct Token {
    TokenKind kind;
    std::string text;
};

struct Keyword {
    std::string_view text;
    TokenKind kind;
    bool needs_blank_after;  // "IF" must not catch MySQL's IF(...)
};

constexpr Keyword kKeywords[] = {
    {"RETURN:", TokenKind::Return, false}, {"KRIT:", TokenKind::Krit, false}, {"IF", TokenKind::If, true},
    {"THEN", TokenKind::Then, true},       {"ELSE", TokenKind::Else, true},   {";", TokenKind::End, true},
};

// Splits a definition at its keywords. Keywords count only at the outer level
// and at the start of a word: inside parentheses, quotes or CASE ... END the
// words THEN, ELSE and IF belong to the SQL.
std::vector<Token> Tokenize(std::string_view body) {
    std::vector<Token> tokens;
    std::string text;
    const auto flush = [&] {
        const std::string_view trimmed = Trim(text);
        if (!trimmed.empty()) tokens.push_back({TokenKind::Text, std::string(trimmed)});
        text.clear();
    };
    int depth = 0;
    int case_depth = 0;
    char quote = 0;
    for (size_t pos = 0; pos < body.size();) {
        const char c = body[pos];
        if (quote != 0) {
            if (c == quote) quote = 0;
            text += c;
            ++pos;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && depth > 0) {
            --depth;
        }
        const bool at_word_start = pos == 0 || IsBlank(body[pos - 1]);
        if (depth == 0 && case_depth == 0 && at_word_start) {
            const Keyword* found = nullptr;
            for (const Keyword& keyword : kKeywords) {
                if (body.substr(pos, keyword.text.size()) != keyword.text) continue;
                const size_t after = pos + keyword.text.size();
                if (keyword.needs_blank_after && after < body.size() && !IsBlank(body[after])) continue;
                found = &keyword;
                break;
            }
            if (found != nullptr) {
                flush();
                tokens.push_back({found->kind, {}});
                pos += found->text.size();
                continue;
            }
        }
        const std::string_view word = IsWordChar(c) ? WordAt(body, pos) : std::string_view();
        if (word == "CASE") {
            ++case_depth;
        } else if (word == "END" && case_depth > 0) {
            --case_depth;
        }
        if (!word.empty()) {
            text.append(word);
            pos += word.size();
        } else {
            text += c;
            ++pos;
        }
    }
    flush();
    return tokens;
}

struct Part {
    TokenKind kind;    // Return, Krit or If
    std::string text;  // the expression, the criterion or the condition
    std::vector<Part> then_parts;
    std::vector<Part> else_parts;
};

// Text outside a part and keywords out of place are passed over.
std::vector<Part> ParseParts(const std::vector<Token>& tokens, size_t& pos, bool in_branch) {
    std::vector<Part> parts;
    const auto next_is = [&](TokenKind kind) { return pos < tokens.size() && tokens[pos].kind == kind; };
    while (pos < tokens.size()) {
        const TokenKind kind = tokens[pos].kind;
        if (kind == TokenKind::Return || kind == TokenKind::Krit) {
            Part part{kind, {}, {}, {}};
            ++pos;
            if (next_is(TokenKind::Text)) part.text = tokens[pos++].text;
            parts.push_back(std::move(part));
        } else if (kind == TokenKind::If) {
            Part part{kind, {}, {}, {}};
            ++pos;
            if (next_is(TokenKind::Text)) part.text = tokens[pos++].text;
            if (next_is(TokenKind::Then)) ++pos;
            part.then_parts = ParseParts(tokens, pos, true);
            if (next_is(TokenKind::Else)) {
                ++pos;
                part.else_parts = ParseParts(tokens, pos, true);
            }
            if (next_is(TokenKind::End)) ++pos;
            parts.push_back(std::move(part));
        } else if ((kind == TokenKind::Else || kind == TokenKind::End) && in_branch) {
            return parts;
        } else {
            ++pos;
        }
    }
    return parts;
}

std::string_view ArgumentAt(const std::vector<std::string>& arguments, size_t index) {
    return index < arguments.size() ? std::string_view(arguments[index]) : std::string_view();
}

// A position written in a definition; one too large for any call stays too large.
size_t ParseIndex(std::string_view digits) {
    size_t index = 0;
    for (const char c : digits) {
        if (index > 1'000'000) return index;
        index = index * 10 + static_cast<size_t>(c - '0');
    }
    return index;
}

// Every "PARAM:n" replaced by argument n (empty when the call has none).
std::string SubstituteArguments(std::string_view text, const std::vector<std::string>& arguments) {
    std::string out;
    size_t pos = 0;
    for (size_t hit; (hit = text.find(kParamKey, pos)) != std::string_view::npos;) {
        const size_t digits = hit + kParamKey.size();
        size_t end = digits;
        while (end < text.size() && IsDigit(text[end])) ++end;
        out.append(text.substr(pos, hit - pos));
        if (end == digits) {
            out.append(kParamKey);  // "PARAM:" without a number is plain text
        } else {
            out.append(ArgumentAt(arguments, ParseIndex(text.substr(digits, end - digits))));
        }
        pos = end;
    }
    out.append(text.substr(pos));
    return out;
}

// The text with everything between apostrophes or double quotes removed.
std::string WithoutQuotedText(std::string_view text) {
    std::string out;
    char quote = 0;
    for (const char c : text) {
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else {
            out += c;
        }
    }
    return out;
}

bool ContainsWord(std::string_view text, std::initializer_list<std::string_view> words) {
    for (size_t pos = 0; pos < text.size(); ++pos) {
        const std::string_view word = WordAt(text, pos);
        if (word.empty()) continue;
        if (std::find(words.begin(), words.end(), word) != words.end()) return true;
        pos += word.size() - 1;
    }
    return false;
}

// The argument with the comparison a criterion gives it by default.
std::string CriterionForm(std::string_view argument) {
    const std::string bare = FoldUpper(WithoutQuotedText(argument));
    if (bare.find_first_of("=<>") != std::string::npos ||
        ContainsWord(bare, {"IN", "BETWEEN", "LIKE", "IS"})) {
        return std::string(argument);
    }
    if (argument.front() == '"') return FormatText("IN (%s)", std::string(argument).c_str());
    return FormatText("= %s", std::string(argument).c_str());
}

bool EndsWithComparison(std::string_view text) {
    text = CutBlanks(text);
    if (text.empty()) return false;
    if (std::string_view("=<>").find(text.back()) != std::string_view::npos) return true;
    size_t start = text.size();
    while (start > 0 && IsWordChar(text[start - 1])) --start;
    const std::string_view last = text.substr(start);
    for (const std::string_view word : {"IN", "LIKE", "BETWEEN", "AND", "IS", "NOT"}) {
        if (last == word) return true;
    }
    return false;
}

// A criterion's SQL, or empty when it is left out.
std::string BuildCriterion(std::string_view criterion, const std::vector<std::string>& arguments) {
    criterion = Trim(criterion);
    const size_t param = criterion.rfind(kParamKey);
    if (param != std::string_view::npos && (param == 0 || IsBlank(criterion[param - 1]))) {
        const std::string_view digits = criterion.substr(param + kParamKey.size());
        const std::string_view left = criterion.substr(0, param);
        if (!digits.empty() && std::all_of(digits.begin(), digits.end(), IsDigit) &&
            !EndsWithComparison(left)) {
            const std::string_view argument = ArgumentAt(arguments, ParseIndex(digits));
            if (argument.empty()) return {};
            const std::string left_sql = std::string(Trim(SubstituteArguments(left, arguments)));
            const std::string compared = CriterionForm(argument);
            return left_sql.empty() ? compared : left_sql + " " + compared;
        }
    }
    return std::string(Trim(SubstituteArguments(criterion, arguments)));
}

// One side of an IF condition as the text it is compared by.
std::string ConditionOperand(std::string_view operand, const std::vector<std::string>& arguments) {
    std::string value(Trim(SubstituteArguments(Trim(operand), arguments)));
    if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return FoldUpper(Trim(value));
}

// The operator is found in the definition's own text, before the arguments go
// in, so an argument such as ">= 2020" cannot change the condition's shape.
bool EvaluateCondition(std::string_view condition, const std::vector<std::string>& arguments) {
    char quote = 0;
    for (size_t pos = 0; pos < condition.size(); ++pos) {
        const char c = condition[pos];
        if (quote != 0) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            continue;
        }
        size_t length = 0;
        bool equal = true;
        if (condition.substr(pos, 2) == "<>" || condition.substr(pos, 2) == "!=") {
            length = 2;
            equal = false;
        } else if (c == '=') {
            length = 1;
        }
        if (length == 0) continue;
        const bool same = ConditionOperand(condition.substr(0, pos), arguments) ==
                          ConditionOperand(condition.substr(pos + length), arguments);
        return same == equal;
    }
    return !ConditionOperand(condition, arguments).empty();
}

struct Expansion {
    std::optional<std::string> returned;
    std::vector<std::string> criteria;
};

void Evaluate(const std::vector<Part>& parts, const std::vector<std::string>& arguments, Expansion& out) {
    for (const Part& part : parts) {
        switch (part.kind) {
            case TokenKind::Return:
                out.returned = std::string(Trim(SubstituteArguments(part.text, arguments)));
                break;
            case TokenKind::Krit:
                if (std::string criterion = BuildCriterion(part.text, arguments); !criterion.empty()) {
                    out.criteria.push_back(std::move(criterion));
                }
                break;
            case TokenKind::If:
                Evaluate(EvaluateCondition(part.text, arguments) ? part.then_parts : part.else_parts,
                         arguments, out);
                break;
            default:
                break;
        }
    }
}

// True when `word` stands in `text` outside parentheses and quotes.
bool ContainsAtOuterLevel(std::string_view text, std::string_view word) {
    int depth = 0;
    char quote = 0;
    for (size_t pos = 0; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (depth == 0 && text.substr(pos, word.size()) == word) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string ExpandFieldCall(const ConnectionField& field, const std::vector<std::string>& arguments) {
    const std::vector<Token> tokens = Tokenize(field.definition);
    const bool structured = std::any_of(tokens.begin(), tokens.end(), [](const Token& token) {
        return token.kind == TokenKind::Return || token.kind == TokenKind::Krit ||
               token.kind == TokenKind::If;
    });
    if (!structured) return std::string(Trim(SubstituteArguments(field.definition, arguments)));

    size_t pos = 0;
    const std::vector<Part> parts = ParseParts(tokens, pos, false);
    Expansion expansion;
    Evaluate(parts, arguments, expansion);
    if (!expansion.returned || expansion.returned->empty()) return "NULL";

    std::string sql = "(SELECT " + *expansion.returned;
    for (size_t i = 0; i < expansion.criteria.size(); ++i) {
        if (i == 0) {
            sql += ContainsAtOuterLevel(*expansion.returned, " WHERE ") ? " AND " : " WHERE ";
        } else {
            sql += " AND ";
        }
        const std::string& criterion = expansion.criteria[i];
        sql += FoldUpper(criterion).find(" OR ") != std::string::npos ? "(" + criterion + ")" : criterion;
    }
    sql += ')';
    return sql;
}

}  // namespace kavelo
