#include "model/connection_fields.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <system_error>
#include <unordered_map>

#include "common/format.h"
#include "common/text.h"
#include "common/user_prompt.h"
#include "model/field_expansion.h"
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

// Hashes std::string keys and looks them up by std::string_view, without a copy.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// Each parameter name with its position; a name declared twice keeps the first.
using ParameterPositions = std::unordered_map<std::string, size_t, TextHash, std::equal_to<>>;

ParameterPositions PositionsOf(const std::vector<std::string>& names) {
    ParameterPositions positions;
    for (size_t i = 0; i < names.size(); ++i) positions.emplace(names[i], i);
    return positions;
}

// Replaces every parameter name by "PARAM:" and its position. Whole words only,
// so a parameter JAHR leaves JAHRESUMSATZ alone, and not right after a point,
// where the same word names a column (BESTELLUNGEN.JAHR).
std::string SubstituteParameterNames(std::string_view line, const ParameterPositions& parameters) {
    if (parameters.empty()) return std::string(line);
    std::string out;
    out.reserve(line.size());
    for (size_t pos = 0; pos < line.size();) {
        const std::string_view word = WordAt(line, pos);
        if (word.empty()) {
            out += line[pos++];
            continue;
        }
        const auto hit = parameters.find(word);
        if (hit != parameters.end() && (pos == 0 || line[pos - 1] != '.')) {
            out += kParamKey;
            out += std::to_string(hit->second);
        } else {
            out.append(word);
        }
        pos += word.size();
    }
    return out;
}

// Appends one definition line: ";" spaced out, parameters as positions.
void AddDefinitionLine(ConnectionField& field, std::string_view line, const ParameterPositions& parameters) {
    const std::string spaced = ReplaceAll(line, ";", " ; ");
    const std::string substituted = SubstituteParameterNames(Trim(spaced), parameters);
    if (substituted.empty()) return;
    // Lines are joined by a blank, so the last word of one line and the first
    // of the next stay apart.
    if (!field.definition.empty()) field.definition += ' ';
    field.definition += substituted;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

void ReportUnreadable(const fs::path& file, int error) {
    Prompt().Error(FormatText("%s\n%s", file.string().c_str(), std::strerror(error)), kFileErrorCaption);
}

bool StartsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

// Characters of UTF-8 text: the bytes that do not continue a character.
size_t CharacterCount(std::string_view text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), StartsCharacter));
}

// The first `count` characters of UTF-8 text, or fewer.
std::string FirstCharacters(std::string_view text, size_t count) {
    size_t end = 0;
    for (size_t seen = 0; end < text.size(); ++end) {
        if (StartsCharacter(text[end]) && seen++ == count) break;
    }
    return std::string(text.substr(0, end));
}

// Only names ending ".txt" in any case: files written on Windows may say ".TXT".
bool IsTextFileName(const fs::path& name) { return EqualsFolded(name.extension().string(), ".txt"); }

}  // namespace

// What reading one file keeps from line to line.
struct CConnectionFields::FileReading {
    enum class Mode { None, Replace, Field };
    Mode mode = Mode::None;
    ParameterPositions parameters;  // of the field being read
    // A limit reached is said once for the file, not for every line beyond it.
    bool replaces_warned = false;
    bool fields_warned = false;
    bool names_warned = false;

    void WarnOnce(bool& warned, const std::string& text, const char* caption) {
        if (!warned) Prompt().Warning(text, caption);
        warned = true;
    }
};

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
    ReadFileText(bytes);
}

void CConnectionFields::ReadFileText(std::string_view bytes) {
    // Lines are taken whole, however long: no cut at a fixed line length.
    FileReading reading;
    const std::string text = DecodeLegacyText(bytes);
    for (size_t pos = 0; pos < text.size();) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ReadLine(line, reading);
        pos = end + 1;
    }
}

void CConnectionFields::ReadLine(std::string_view line, FileReading& reading) {
    using Mode = FileReading::Mode;
    const std::string_view content = SkipBlanks(line);
    if (content.empty() || content.starts_with("--")) return;
    const std::string upper = FoldUpper(content);
    const std::string_view text = upper;

    if (text.starts_with(kReplaceKey)) {
        if (replaces_.size() >= kMaxReplaces) {
            reading.WarnOnce(reading.replaces_warned, kReplacesLimitText, kLimitCaption);
            reading.mode = Mode::None;
            return;
        }
        reading.mode = Mode::Replace;
        if (auto replace = ParseReplacement(text.substr(kReplaceKey.size())))
            replaces_.push_back(std::move(*replace));
        return;
    }
    if (text.starts_with(kFieldNameKey)) {
        if (fields_.size() >= kMaxFields) {
            reading.WarnOnce(reading.fields_warned, kFieldsLimitText, kLimitCaption);
            reading.mode = Mode::None;
            return;
        }
        const std::string_view name = Trim(text.substr(kFieldNameKey.size()));
        // Every search for calls compares the name at every place of the text.
        if (CharacterCount(name) > kMaxNameLength) {
            reading.WarnOnce(reading.names_warned,
                             FormatText("Der Name des Feldmakros %s... ist länger als %zu Zeichen.\n"
                                        "Feldmakros mit so langen Namen werden ignoriert.",
                                        FirstCharacters(name, kMaxNameLength).c_str(), kMaxNameLength),
                             kMacroCaption);
            reading.mode = Mode::None;
            return;
        }
        reading.mode = Mode::Field;
        reading.parameters.clear();
        fields_.push_back({std::string(name), {}, {}});
        return;
    }
    switch (reading.mode) {
        case Mode::Replace: {
            auto replace = ParseReplacement(text);
            if (!replace) return;  // not a replacement line
            if (replaces_.size() >= kMaxReplaces) {
                reading.WarnOnce(reading.replaces_warned, kReplacesLimitText, kLimitCaption);
                reading.mode = Mode::None;
                return;
            }
            replaces_.push_back(std::move(*replace));
            return;
        }
        case Mode::Field:
            if (text.starts_with(kParamKey)) {
                fields_.back().parameters = ParseParameterNames(text.substr(kParamKey.size()));
                reading.parameters = PositionsOf(fields_.back().parameters);
            } else {
                AddDefinitionLine(fields_.back(), text, reading.parameters);
            }
            return;
        case Mode::None:
            return;
    }
}

std::string CConnectionFields::ExpandConnectionFields(std::string statement) const {
    return ExpandStatement(fields_, replaces_, std::move(statement));
}

}  // namespace kavelo
