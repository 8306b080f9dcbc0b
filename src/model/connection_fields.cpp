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
#include "model/field_definition.h"
#include "model/field_text.h"

namespace kavelo {
namespace {

namespace fs = std::filesystem;
using namespace field_text;

constexpr std::string_view kReplaceKey = "REPLACE:";
constexpr std::string_view kWithKey = "WITH:";
constexpr std::string_view kFieldNameKey = "FIELDNAME:";

constexpr const char* kLimitCaption = "Maximale Anzahl erreicht";
constexpr const char* kReplacesLimitText =
    "Maximal zugelassene Anzahl ConnectionReplaces erreicht.\n\rWeitere ConnectionReplaces werden ignoriert";
constexpr const char* kFieldsLimitText =
    "Maximal zugelassene Anzahl ConnectionFields erreicht.\n\rWeitere ConnectionFields werden ignoriert";
constexpr const char* kFileErrorCaption = "FEHLER AUFGETRETEN";
constexpr const char* kMacroCaption = "Feldmakro";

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

}  // namespace kavelo
