// The JSON export: valid JSON for any cell text (bytes that are not UTF-8 are
// read as Windows-1252, as Kavelo reads legacy text).

#include <charconv>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "common/format.h"
#include "common/text.h"
#include "filters/date_library.h"
#include "results/grid_text_export.h"

namespace kavelo {
namespace {

void WriteJsonString(std::ostream& out, std::string_view text) {
    // Text that is not valid UTF-8 is decoded first, so the escapes below always run on UTF-8.
    const std::string valid = IsValidUtf8(text) ? std::string(text) : DecodeLegacyText(text);
    out << '"';
    for (const char c : valid) {
        // The unsigned byte keeps bytes of 0x80 and above, which are negative as char, out of the
        // control-character branch.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') out << '\\' << c;
        else if (c == '\n') out << "\\n";
        else if (c == '\r') out << "\\r";
        else if (c == '\t') out << "\\t";
        else if (byte < 0x20) out << FormatText("\\u%04x", byte);
        else out << c;
    }
    out << '"';
}

// A stored number as a JSON number; false when the text is none.
bool WriteJsonNumber(std::ostream& out, std::string_view text) {
    long long whole = 0;
    const char* end = text.data() + text.size();
    // Whole numbers are tried first and must use the whole text: "42" is written 42, while "4.5"
    // stops early and falls through to the double path.
    if (auto [ptr, error] = std::from_chars(text.data(), end, whole); error == std::errc() && ptr == end) {
        out << whole;
        return true;
    }
    double value = 0;
    // Out-of-range text such as 1e400, a non-finite value such as inf, an empty text or a leading
    // + all give false.
    if (auto [ptr, error] = std::from_chars(text.data(), end, value); error != std::errc() || ptr != end || !std::isfinite(value)) {
        return false;
    }
    char buffer[32];
    // to_chars writes the shortest text that reads back as the same double, for example 4.5 for
    // 4.5.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    out << std::string_view(buffer, static_cast<size_t>(written.ptr - buffer));
    return true;
}

// The ISO form of a shown date when the date reads back exactly, else nothing.
std::string IsoDate(std::string_view text, std::string_view format) {
    const int day = ParseDateText(text);
    // A serial of 0 or less counts as no date, and a text that formats back differently is left as
    // shown text.
    if (day <= 0 || FormatDateSerial(format, day) != text) return {};
    const CalendarDate date = SerialToDate(day);
    return FormatText("%04d-%02d-%02d", date.year, date.month, date.day);
}

// Keys of the visible columns: captions, made unique with " (2)", " (3)"...
struct JsonColumn {
    int index;
    std::string key;
};

std::vector<JsonColumn> JsonColumns(const CQuickList& grid) {
    std::vector<JsonColumn> columns;
    std::set<std::string> used;
    for (int column = 0; column < grid.ColumnCount(); ++column) {
        if (grid.Column(column).width == 0) continue;
        const std::string& caption = grid.Column(column).caption;
        const std::string base = caption.empty() ? FormatText("Spalte %i", column + 1) : caption;
        std::string key = base;
        // Example: three columns captioned Ort become Ort, Ort (2) and Ort (3); a suffix already
        // taken by a real caption is skipped.
        for (int n = 2; !used.insert(key).second; ++n) key = FormatText("%s (%i)", base.c_str(), n);
        columns.push_back({column, key});
    }
    return columns;
}

class CJsonWriter {
public:
    CJsonWriter(std::ostream& out, const CQuickList& grid) : out_(out), grid_(grid), columns_(JsonColumns(grid)) {}

    void WriteItems(const std::vector<std::unique_ptr<CQuickListItem>>& items, int depth) {
        out_ << '[';
        bool first = true;
        for (const auto& item : items) {
            // Each element sits on its own line, indented two blanks per level deeper than its
            // bracket; an empty list stays [].
            out_ << (first ? "\n" : ",\n") << std::string(static_cast<size_t>(depth + 1) * 2, ' ');
            first = false;
            WriteItem(*item, depth + 1);
        }
        if (!first) out_ << '\n' << std::string(static_cast<size_t>(depth) * 2, ' ');
        out_ << ']';
    }

private:
    void WriteItem(const CQuickListItem& item, int depth) {
        out_ << '{';
        bool first = true;
        for (const JsonColumn& column : columns_) {
            out_ << (first ? "" : ", ");
            first = false;
            WriteJsonString(out_, column.key);
            out_ << ": ";
            WriteValue(item, column.index);
        }
        if (!item.Children().empty()) {
            // children follows the column keys, with no comma before it when no column is visible.
            out_ << (first ? "" : ", ") << "\"children\": ";
            WriteItems(item.Children(), depth);
        }
        out_ << '}';
    }

    void WriteValue(const CQuickListItem& item, int column) {
        const QuickListColumn& definition = grid_.Column(column);
        const std::string_view stored = item.Text(static_cast<size_t>(column));
        // Number columns use the stored text, not the shown one, so display formatting does not
        // reach the JSON; stored text that fails to parse falls through to the shown text.
        if (IsNumberKind(definition.Kind()) && WriteJsonNumber(out_, stored)) return;
        const std::string shown = grid_.DisplayText(item, column);
        if (shown.empty()) {
            out_ << "null";
            return;
        }
        if (definition.Kind() == ColumnKind::Date) {
            // Dates whose shown text does not read back exactly are written as shown.
            if (const std::string iso = IsoDate(shown, definition.type.format); !iso.empty()) {
                WriteJsonString(out_, iso);
                return;
            }
        }
        WriteJsonString(out_, shown);
    }

    std::ostream& out_;
    const CQuickList& grid_;
    std::vector<JsonColumn> columns_;
};

}  // namespace

void WriteJson(std::ostream& out, const CQuickList& grid) {
    // The top-level rows form the outer array at depth 0, and the output ends with one newline.
    CJsonWriter(out, grid).WriteItems(grid.TopLevelItems(), 0);
    out << '\n';
}

}  // namespace kavelo
