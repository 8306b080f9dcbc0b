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

// A position written in a definition; one too large for any call stays too large.
size_t ParseIndex(std::string_view digits) {
    size_t index = 0;
    for (const char c : digits) {
        if (index > 1'000'000) return index;
        index = index * 10 + static_cast<size_t>(c - '0');
    }
    return index;
}

// Puts the arguments of one call into the pieces of its definition, and counts
// every character so written: once the count passes the limit the pieces come
// out short and the call is refused, so no piece grows without bound.
class CArgumentWriter {
public:
    CArgumentWriter(const std::vector<std::string>& arguments, size_t max_size)
        : arguments_(arguments), max_size_(max_size) {}

    std::string_view Argument(size_t index) const {
        return index < arguments_.size() ? std::string_view(arguments_[index]) : std::string_view();
    }

    // Every "PARAM:n" replaced by argument n (empty when the call has none).
    std::string Substitute(std::string_view text) {
        std::string out;
        size_t pos = 0;
        for (size_t hit; !Overflowed() && (hit = text.find(kParamKey, pos)) != std::string_view::npos;) {
            const size_t digits = hit + kParamKey.size();
            size_t end = digits;
            while (end < text.size() && IsDigit(text[end])) ++end;
            Append(out, text.substr(pos, hit - pos));
            // "PARAM:" without a number is plain text.
            Append(out, end == digits ? kParamKey : Argument(ParseIndex(text.substr(digits, end - digits))));
            pos = end;
        }
        Append(out, text.substr(pos));
        return out;
    }

    // Counts text written without a substitution.
    void Count(std::string_view piece) { written_ += piece.size(); }

    bool Overflowed() const { return written_ > max_size_; }

private:
    void Append(std::string& out, std::string_view piece) {
        Count(piece);
        if (!Overflowed()) out.append(piece);
    }

    const std::vector<std::string>& arguments_;
    const size_t max_size_;
    size_t written_ = 0;
};

// The text with everything between apostrophes or double quotes removed.
std::string WithoutQuotedText(std::string_view text) {
    std::string out;
    CLiterals literals;
    for (const char c : text) {
        if (!literals.Takes(c)) out += c;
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
std::string BuildCriterion(std::string_view criterion, CArgumentWriter& writer) {
    criterion = Trim(criterion);
    const size_t param = criterion.rfind(kParamKey);
    if (param != std::string_view::npos && (param == 0 || IsBlank(criterion[param - 1]))) {
        const std::string_view digits = criterion.substr(param + kParamKey.size());
        const std::string_view left = criterion.substr(0, param);
        if (!digits.empty() && std::all_of(digits.begin(), digits.end(), IsDigit) &&
            !EndsWithComparison(left)) {
            const std::string_view argument = writer.Argument(ParseIndex(digits));
            if (argument.empty()) return {};
            const std::string left_sql = std::string(Trim(writer.Substitute(left)));
            const std::string compared = CriterionForm(argument);
            writer.Count(compared);
            return left_sql.empty() ? compared : left_sql + " " + compared;
        }
    }
    return std::string(Trim(writer.Substitute(criterion)));
}

// One side of an IF condition as the text it is compared by.
std::string ConditionOperand(std::string_view operand, CArgumentWriter& writer) {
    std::string value(Trim(writer.Substitute(Trim(operand))));
    if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return FoldUpper(Trim(value));
}

// The operator is found in the definition's own text, before the arguments go
// in, so an argument such as ">= 2020" cannot change the condition's shape.
bool EvaluateCondition(std::string_view condition, CArgumentWriter& writer) {
    CLiterals literals;
    for (size_t pos = 0; pos < condition.size(); ++pos) {
        const char c = condition[pos];
        if (literals.Takes(c)) continue;
        size_t length = 0;
        bool equal = true;
        if (condition.substr(pos, 2) == "<>" || condition.substr(pos, 2) == "!=") {
            length = 2;
            equal = false;
        } else if (c == '=') {
            length = 1;
        }
        if (length == 0) continue;
        const bool same = ConditionOperand(condition.substr(0, pos), writer) ==
                          ConditionOperand(condition.substr(pos + length), writer);
        return same == equal;
    }
    return !ConditionOperand(condition, writer).empty();
}

struct Expansion {
    std::optional<std::string> returned;
    std::vector<std::string> criteria;
};

// An IF whose parts are being read.
struct OpenIf {
    bool enclosing_active;
    bool holds;  // its condition, decided when the IF is read
    bool in_else;
    bool Active() const { return enclosing_active && (in_else ? !holds : holds); }
};

// Reads the parts in one pass and keeps those whose IFs hold. The IFs open at
// a point are a list, not a recursion, so any depth of nesting is read.
// Each IF ends with its own ";"; an ELSE after an IF's ELSE part ends that IF
// and belongs to the enclosing one. Text outside a part and keywords out of
// place are passed over.
Expansion Evaluate(const std::vector<Token>& tokens, CArgumentWriter& writer) {
    Expansion out;
    std::vector<OpenIf> open;
    const auto active = [&] { return open.empty() || open.back().Active(); };
    for (size_t pos = 0; pos < tokens.size();) {
        const TokenKind kind = tokens[pos++].kind;
        const auto text_after = [&]() -> std::string_view {
            if (pos < tokens.size() && tokens[pos].kind == TokenKind::Text) return tokens[pos++].text;
            return {};
        };
        switch (kind) {
            case TokenKind::Return: {
                const std::string_view text = text_after();
                if (active()) out.returned = std::string(Trim(writer.Substitute(text)));
                break;
            }
            case TokenKind::Krit: {
                const std::string_view text = text_after();
                if (!active()) break;
                if (std::string criterion = BuildCriterion(text, writer); !criterion.empty()) {
                    out.criteria.push_back(std::move(criterion));
                }
                break;
            }
            case TokenKind::If: {
                const std::string_view condition = text_after();
                if (pos < tokens.size() && tokens[pos].kind == TokenKind::Then) ++pos;
                const bool enclosing = active();
                open.push_back({enclosing, enclosing && EvaluateCondition(condition, writer), false});
                break;
            }
            case TokenKind::Else:
                while (!open.empty() && open.back().in_else) open.pop_back();
                if (!open.empty()) open.back().in_else = true;
                break;
            case TokenKind::End:
                if (!open.empty()) open.pop_back();
                break;
            default:
                break;
        }
        if (writer.Overflowed()) break;
    }
    return out;
}

// True when `word` stands in `text` outside parentheses and quotes.
bool ContainsAtOuterLevel(std::string_view text, std::string_view word) {
    int depth = 0;
    CLiterals literals;
    for (size_t pos = 0; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (literals.Takes(c)) continue;
        if (c == '(') {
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

std::optional<std::string> ExpandFieldCall(const ConnectionField& field, const std::vector<std::string>& arguments,
                                           size_t max_size) {
    const std::vector<Token> tokens = Tokenize(field.definition);
    const bool structured = std::any_of(tokens.begin(), tokens.end(), [](const Token& token) {
        return token.kind == TokenKind::Return || token.kind == TokenKind::Krit ||
               token.kind == TokenKind::If;
    });
    CArgumentWriter writer(arguments, max_size);
    if (!structured) {
        std::string text(Trim(writer.Substitute(field.definition)));
        if (writer.Overflowed()) return std::nullopt;
        return text;
    }

    const Expansion expansion = Evaluate(tokens, writer);
    if (writer.Overflowed()) return std::nullopt;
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
        if (sql.size() > max_size) return std::nullopt;
    }
    sql += ')';
    if (sql.size() > max_size) return std::nullopt;
    return sql;
}

}  // namespace kavelo
