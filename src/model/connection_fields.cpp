#include "model/connection_fields.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <system_error>

#include "common/format.h"
#include "common/text.h"
#include "common/user_prompt.h"

namespace kavelo {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kReplaceKey = "REPLACE:";
constexpr std::string_view kWithKey = "WITH:";
constexpr std::string_view kFieldNameKey = "FIELDNAME:";
constexpr std::string_view kParamKey = "PARAM:";

constexpr const char* kLimitCaption = "Maximale Anzahl erreicht";
constexpr const char* kReplacesLimitText =
    "Maximal zugelassene Anzahl ConnectionReplaces erreicht.\n\rWeitere ConnectionReplaces werden ignoriert";
constexpr const char* kFieldsLimitText =
    "Maximal zugelassene Anzahl ConnectionFields erreicht.\n\rWeitere ConnectionFields werden ignoriert";
constexpr const char* kFileErrorCaption = "FEHLER AUFGETRETEN";
constexpr const char* kMacroCaption = "Feldmakro";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsWordChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' ||
           u == '$' || u >= 0x80;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view SkipBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    return text;
}

std::string_view CutBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The whole word starting at `pos` (empty when `pos` does not start one).
std::string_view WordAt(std::string_view text, size_t pos) {
    if (pos > 0 && IsWordChar(text[pos - 1])) return {};
    size_t end = pos;
    while (end < text.size() && IsWordChar(text[end])) ++end;
    return text.substr(pos, end - pos);
}

// ---------------------------------------------------------------------------
// Reading the files.

// "search WITH: replacement" with the blanks around both texts removed;
// nothing when the line has no "WITH:".
std::optional<ConnectionReplace> ParseReplacement(std::string_view rest) {
    const size_t with = rest.find(kWithKey);
    if (with == std::string_view::npos) return std::nullopt;
    ConnectionReplace replace;
    replace.search = std::string(CutBlanks(SkipBlanks(rest.substr(0, with))));
    std::string_view replacement = SkipBlanks(rest.substr(with + kWithKey.size()));
    while (!replacement.empty() &&
           std::string_view(" \t\r\n").find(replacement.back()) != std::string_view::npos) {
        replacement.remove_suffix(1);
    }
    replace.replacement = std::string(replacement);
    return replace;
}

std::vector<std::string> ParseParameterNames(std::string_view rest) {
    std::vector<std::string> names;
    size_t pos = 0;
    while (pos < rest.size()) {
        const size_t start = rest.find_first_not_of(" ;\t", pos);
        if (start == std::string_view::npos) break;
        size_t end = rest.find_first_of(" ;\t", start);
        if (end == std::string_view::npos) end = rest.size();
        names.emplace_back(rest.substr(start, end - start));
        pos = end;
    }
    return names;
}

// Replaces every parameter name by "PARAM:" and its position. Whole words only,
// so a parameter JAHR leaves JAHRESUMSATZ alone, and not right after a point,
// where the same word names a column (BESTELLUNGEN.JAHR).
std::string SubstituteParameterNames(std::string_view line, const std::vector<std::string>& parameters) {
    if (parameters.empty()) return std::string(line);
    std::string out;
    out.reserve(line.size());
    for (size_t pos = 0; pos < line.size();) {
        const std::string_view word = WordAt(line, pos);
        if (word.empty()) {
            out += line[pos++];
            continue;
        }
        const auto hit = std::find(parameters.begin(), parameters.end(), word);
        if (hit != parameters.end() && (pos == 0 || line[pos - 1] != '.')) {
            out += FormatText("PARAM:%d", static_cast<int>(hit - parameters.begin()));
        } else {
            out.append(word);
        }
        pos += word.size();
    }
    return out;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

void ReportUnreadable(const fs::path& file, int error) {
    Prompt().Error(FormatText("%s\n%s", file.string().c_str(), std::strerror(error)), kFileErrorCaption);
}

// Only names ending ".txt" in any case: files written on Windows may say ".TXT".
bool IsTextFileName(const fs::path& name) { return EqualsFolded(name.extension().string(), ".txt"); }

// ---------------------------------------------------------------------------
// The definition grammar.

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

// ---------------------------------------------------------------------------
// Finding calls in a statement.

struct Call {
    size_t begin = 0;
    size_t end = 0;  // one past the closing parenthesis
    std::vector<std::string> arguments;
};

// The argument list starting at the "(" at `open`; nothing when it is not closed.
// Quoted text is kept whole, so a ";" or ")" inside a literal does not split it.
std::optional<Call> ReadArguments(std::string_view text, size_t open) {
    Call call;
    std::string argument;
    int depth = 1;
    char quote = 0;
    bool separated = false;
    for (size_t pos = open + 1; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            const std::string_view last = Trim(argument);
            if (separated || !last.empty()) call.arguments.emplace_back(last);
            call.end = pos + 1;
            return call;
        } else if (c == ';' && depth == 1) {
            call.arguments.emplace_back(Trim(argument));
            argument.clear();
            separated = true;
            continue;
        }
        argument += c;
    }
    return std::nullopt;
}

// The last place where `name` is called: the name as a whole word, followed by
// an argument list. Other occurrences (a column JAHRESUMSATZ for a macro
// UMSATZ, the name without parentheses) are not calls and stay as they are.
std::optional<Call> FindLastCall(std::string_view text, std::string_view name) {
    const bool word_start = IsWordChar(name.front());
    const bool word_end = IsWordChar(name.back());
    for (size_t from = std::string_view::npos;;) {
        const size_t hit = text.rfind(name, from);
        if (hit == std::string_view::npos) return std::nullopt;
        from = hit == 0 ? std::string_view::npos : hit - 1;
        const size_t after = hit + name.size();
        const bool whole = !(word_start && hit > 0 && IsWordChar(text[hit - 1])) &&
                           !(word_end && after < text.size() && IsWordChar(text[after]));
        if (whole) {
            const size_t open = text.find_first_not_of(" \t\r\n", after);
            if (open != std::string_view::npos && text[open] == '(') {
                if (auto call = ReadArguments(text, open)) {
                    call->begin = hit;
                    return call;
                }
            }
        }
        if (hit == 0) return std::nullopt;
    }
}

}  // namespace

// ---------------------------------------------------------------------------

void CConnectionFields::Clear() {
    fields_.clear();
    replaces_.clear();
}

void CConnectionFields::LoadConnectionFieldFiles(const fs::path& folder) {
    Clear();
    std::error_code error;
    if (!fs::is_directory(folder, error)) return;

    std::vector<fs::path> files;
    fs::directory_iterator it(folder, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const fs::directory_entry& entry = *it;
        if (!IsTextFileName(entry.path().filename())) continue;
        std::error_code status_error;
        const fs::file_status status = entry.status(status_error);
        // Sub-folders are skipped, and so are pipes, sockets and devices, where
        // reading could wait for ever. A link that leads nowhere is a file the
        // administrator put there: opening it reports why it cannot be read.
        if (fs::is_directory(status) || fs::is_other(status)) continue;
        files.push_back(entry.path());
    }
    if (error) {
        ReportUnreadable(folder, error.value());
        return;
    }
    // The file system lists entries in no particular order; reading them sorted
    // by name makes the limits and duplicate macro names come out the same every time.
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        return a.filename().string() < b.filename().string();
    });
    for (const fs::path& file : files) ReadFile(file);
}

void CConnectionFields::ReadFile(const fs::path& file) {
    errno = 0;
    const std::unique_ptr<std::FILE, FileCloser> stream(std::fopen(file.c_str(), "rb"));
    if (!stream) {
        ReportUnreadable(file, errno);
        return;
    }
    std::string bytes;
    std::string chunk(1 << 16, '\0');
    for (size_t count; (count = std::fread(chunk.data(), 1, chunk.size(), stream.get())) > 0;) {
        bytes.append(chunk, 0, count);
    }
    if (std::ferror(stream.get())) {
        ReportUnreadable(file, errno);
        return;
    }

    // Lines are taken whole, however long: no cut at a fixed line length.
    Mode mode = Mode::None;
    const std::string text = DecodeLegacyText(bytes);
    for (size_t pos = 0; pos < text.size();) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ReadLine(std::string(line), mode);
        pos = end + 1;
    }
}

void CConnectionFields::ReadLine(std::string line, Mode& mode) {
    const std::string_view content = SkipBlanks(line);
    if (content.empty() || content.starts_with("--")) return;
    std::string upper = FoldUpper(content);
    const std::string_view text = upper;

    if (text.starts_with(kReplaceKey)) {
        if (replaces_.size() >= kMaxReplaces) {
            Prompt().Warning(kReplacesLimitText, kLimitCaption);
            mode = Mode::None;
            return;
        }
        mode = Mode::Replace;
        if (auto replace = ParseReplacement(text.substr(kReplaceKey.size())))
            replaces_.push_back(std::move(*replace));
        return;
    }
    if (text.starts_with(kFieldNameKey)) {
        if (fields_.size() >= kMaxFields) {
            Prompt().Warning(kFieldsLimitText, kLimitCaption);
            mode = Mode::None;
            return;
        }
        mode = Mode::Field;
        fields_.push_back({std::string(Trim(text.substr(kFieldNameKey.size()))), {}, {}});
        return;
    }
    switch (mode) {
        case Mode::Replace: {
            auto replace = ParseReplacement(text);
            if (!replace) return;  // not a replacement line
            if (replaces_.size() >= kMaxReplaces) {
                Prompt().Warning(kReplacesLimitText, kLimitCaption);
                mode = Mode::None;
                return;
            }
            replaces_.push_back(std::move(*replace));
            return;
        }
        case Mode::Field:
            if (text.starts_with(kParamKey)) {
                fields_.back().parameters = ParseParameterNames(text.substr(kParamKey.size()));
            } else {
                AddDefinitionLine(fields_.back(), std::move(upper));
            }
            return;
        case Mode::None:
            return;
    }
}

void CConnectionFields::AddDefinitionLine(ConnectionField& field, std::string line) const {
    line = ReplaceAll(line, ";", " ; ");
    line = SubstituteParameterNames(Trim(line), field.parameters);
    if (line.empty()) return;
    // Lines are joined by a blank, so the last word of one line and the first
    // of the next stay apart.
    if (!field.definition.empty()) field.definition += ' ';
    field.definition += line;
}

std::string CConnectionFields::ExpandConnectionFields(std::string statement) const {
    for (const ConnectionField& field : fields_) {
        if (field.name.empty()) continue;
        bool warned_arguments = false;
        for (int expansions = 0;; ++expansions) {
            std::optional<Call> call = FindLastCall(statement, field.name);
            if (!call) break;
            // Every expansion searches the whole statement again, so a macro whose
            // definition calls itself would never end.
            if (expansions == kMaxExpansionsPerField) {
                Prompt().Warning(FormatText("Das Feldmakro %s ruft sich selbst auf.\n"
                                            "Nach %d Erweiterungen wird es nicht weiter erweitert.",
                                            field.name.c_str(), kMaxExpansionsPerField),
                                 kMacroCaption);
                break;
            }
            if (call->arguments.size() > kMaxArguments) {
                if (!warned_arguments) {
                    Prompt().Warning(FormatText("Das Feldmakro %s wurde mit %d Argumenten aufgerufen.\n"
                                                "Es werden nur die ersten %d verwendet.",
                                                field.name.c_str(), static_cast<int>(call->arguments.size()),
                                                static_cast<int>(kMaxArguments)),
                                     kMacroCaption);
                    warned_arguments = true;
                }
                call->arguments.resize(kMaxArguments);
            }
            statement.replace(call->begin, call->end - call->begin, ExpandFieldCall(field, call->arguments));
        }
    }
    for (const ConnectionReplace& replace : replaces_) {
        statement = ReplaceAll(statement, replace.search, replace.replacement);
    }
    return statement;
}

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
