#include "model/field_expansion.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string_view>

#include "common/format.h"
#include "common/text.h"
#include "common/user_prompt.h"
#include "model/field_definition.h"
#include "model/field_text.h"

namespace kavelo {
namespace {

using namespace field_text;
using Limits = CConnectionFields;

struct Call {
    size_t begin = 0;
    size_t end = 0;  // one past the closing parenthesis
    std::vector<std::string> arguments;
    bool argument_too_long = false;  // reading stopped there: `end` and `arguments` are not known
};

// The argument list starting at the "(" at `open`; nothing when it is not closed.
// Quoted text is kept whole, so a ";" or ")" inside a literal does not split it.
// Reading stops at an argument beyond the length limit, which also keeps an
// unclosed "(" from being read to the end of the text again and again.
// `read` grows by the characters read.
std::optional<Call> ReadArguments(std::string_view text, size_t open, size_t& read) {
    Call call;
    size_t start = open + 1;  // of the argument being read
    int depth = 1;
    CLiterals literals;
    bool separated = false;
    for (size_t pos = open + 1; pos < text.size(); ++pos, ++read) {
        if (pos - start > Limits::kMaxArgumentLength) {
            call.argument_too_long = true;
            return call;
        }
        const char c = text[pos];
        if (literals.Takes(c)) continue;
        if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            const std::string_view last = Trim(text.substr(start, pos - start));
            if (separated || !last.empty()) call.arguments.emplace_back(last);
            call.end = pos + 1;
            return call;
        } else if (c == ';' && depth == 1) {
            call.arguments.emplace_back(Trim(text.substr(start, pos - start)));
            start = pos + 1;
            separated = true;
        }
    }
    return std::nullopt;
}

// The last call of `name` that starts at or before `last_start`: the name as a
// whole word, followed by an argument list. Other occurrences (a column
// JAHRESUMSATZ for a macro UMSATZ, the name without parentheses) are not calls.
// `read` grows by the characters of argument lists read.
std::optional<Call> FindLastCall(std::string_view text, std::string_view name, size_t last_start, size_t& read) {
    const bool word_start = IsWordChar(name.front());
    const bool word_end = IsWordChar(name.back());
    for (size_t from = last_start;;) {
        const size_t hit = text.rfind(name, from);
        if (hit == std::string_view::npos) return std::nullopt;
        const size_t after = hit + name.size();
        const bool whole = !(word_start && hit > 0 && IsWordChar(text[hit - 1])) &&
                           !(word_end && after < text.size() && IsWordChar(text[after]));
        if (whole) {
            const size_t open = text.find_first_not_of(" \t\r\n", after);
            if (open != std::string_view::npos && text[open] == '(') {
                if (auto call = ReadArguments(text, open, read)) {
                    call->begin = hit;
                    return call;
                }
            }
        }
        if (hit == 0) return std::nullopt;
        from = hit - 1;
    }
}

class CStatementExpander {
public:
    CStatementExpander(const std::vector<ConnectionField>& fields, size_t statement_size)
        : fields_(fields), limit_(statement_size + Limits::kMaxWorkingText) {}

    size_t Limit() const { return limit_; }

    // Expands the calls in `text`, which may grow to `max_size` characters:
    // for each macro in the order read, its last call first.
    void ExpandCalls(std::string& text, size_t max_size) {
        for (const ConnectionField& field : fields_) {
            if (field.name.empty()) continue;
            for (size_t last = std::string::npos; !exhausted_;) {
                std::optional<Call> call = FindLastCall(text, field.name, last, work_);
                if (OutOfWork(field.name.c_str()) || !call) break;
                if (std::optional<std::string> expanded = Expand(field, *call, text.size(), max_size)) {
                    text.replace(call->begin, call->end - call->begin, *expanded);
                }
                // Its expansion is complete: only earlier calls are left.
                if (call->begin == 0) break;
                last = call->begin - 1;
            }
        }
    }

    // Says `text` unless it was said for this statement already.
    void Warn(const std::string& text) {
        if (warned_.insert(text).second) Prompt().Warning(text, kMacroCaption);
    }

private:
    // The call's text with every call inside it expanded too; nothing when the
    // call is refused, so that it stays as written.
    std::optional<std::string> Expand(const ConnectionField& field, Call& call, size_t text_size, size_t max_size) {
        const char* name = field.name.c_str();
        if (std::find(chain_.begin(), chain_.end(), field.name) != chain_.end()) {
            Warn(FormatText("Das Feldmakro %s ruft sich selbst auf.\nDer Aufruf wird nicht erweitert.", name));
            return std::nullopt;
        }
        if (call.argument_too_long) {
            Warn(FormatText("Ein Argument des Feldmakros %s ist länger als %zu Zeichen.\n"
                            "Der Aufruf wird nicht erweitert.",
                            name, Limits::kMaxArgumentLength));
            return std::nullopt;
        }
        if (call.arguments.size() > Limits::kMaxArguments) {
            Warn(FormatText("Das Feldmakro %s wurde mit %d Argumenten aufgerufen.\n"
                            "Es werden nur die ersten %d verwendet.",
                            name, static_cast<int>(call.arguments.size()), static_cast<int>(Limits::kMaxArguments)));
            call.arguments.resize(Limits::kMaxArguments);
        }
        const size_t kept = text_size - (call.end - call.begin);
        const size_t room = max_size > kept ? max_size - kept : 0;

        work_ += field.definition.size() + 1;
        if (OutOfWork(name)) return std::nullopt;
        std::optional<std::string> expanded = ExpandFieldCall(field, call.arguments, room);
        if (!expanded) {
            Warn(FormatText("Mit dem Feldmakro %s würde die Anweisung länger als %zu Zeichen.\n"
                            "Der Aufruf wird nicht erweitert.",
                            name, limit_));
            return std::nullopt;
        }
        work_ += expanded->size();
        if (OutOfWork(name)) return std::nullopt;
        ++expansions_;

        chain_.push_back(field.name);
        ExpandCalls(*expanded, room);
        chain_.pop_back();
        // A text that ran out of work half way is not used.
        if (exhausted_) return std::nullopt;
        return expanded;
    }

    bool OutOfWork(const char* name) {
        if (work_ <= Limits::kMaxExpansionWork) return false;
        if (!exhausted_) {
            Warn(FormatText("Die Feldmakros dieser Anweisung lesen und schreiben mehr als %zu Zeichen.\n"
                            "Nach %d Erweiterungen wird nicht weiter erweitert (zuletzt %s).",
                            Limits::kMaxExpansionWork, expansions_, name));
        }
        exhausted_ = true;
        return true;
    }

    const std::vector<ConnectionField>& fields_;
    const size_t limit_;
    std::vector<std::string_view> chain_;  // the macros being expanded, the outermost first
    std::set<std::string> warned_;
    size_t work_ = 0;  // characters of argument lists and definitions read, and of expansions written
    int expansions_ = 0;
    bool exhausted_ = false;
};

// The statement with every `search` replaced, or as it is when that would make
// it longer than `limit`.
void ApplyReplacement(std::string& statement, const ConnectionReplace& replace, size_t limit,
                      CStatementExpander& expander) {
    const std::string_view search = replace.search;
    if (search.empty()) return;
    if (replace.replacement.size() > search.size()) {
        size_t count = 0;
        for (size_t pos = 0; (pos = statement.find(search, pos)) != std::string::npos; pos += search.size()) ++count;
        const size_t growth = replace.replacement.size() - search.size();
        if (count > (limit - std::min(limit, statement.size())) / growth) {
            expander.Warn(FormatText("Die Ersetzung von %s würde die Anweisung länger als %zu Zeichen machen.\n"
                                     "Sie wird nicht angewendet.",
                                     replace.search.c_str(), limit));
            return;
        }
    }
    statement = ReplaceAll(statement, search, replace.replacement);
}

}  // namespace

std::string ExpandStatement(const std::vector<ConnectionField>& fields,
                            const std::vector<ConnectionReplace>& replaces, std::string statement) {
    CStatementExpander expander(fields, statement.size());
    expander.ExpandCalls(statement, expander.Limit());
    for (const ConnectionReplace& replace : replaces) ApplyReplacement(statement, replace, expander.Limit(), expander);
    return statement;
}

}  // namespace kavelo
