/*
 * Writes the grid as semicolon-separated text: one header line of captions, then one line per
 * top-level row, with each field passed through the quoting rule of WriteCsvField.
 */
#include <string_view>

#include "common/format.h"
#include "results/grid_text_export.h"

namespace kavelo {
namespace {

void WriteCsvField(std::ostream& out, std::string_view text) {
    // The scan decides once per field whether it needs quoting at all, so plain fields are
    // streamed unchanged.
    if (text.find_first_of(";\"\r\n") == std::string_view::npos) {
        out << text;
        return;
    }
    out << '"';
    for (const char c : text) {
        // Inside a quoted field each quote is written twice: 5" goes out as "5""", and a;b goes
        // out as "a;b".
        if (c == '"') out << '"';
        out << c;
    }
    out << '"';
}

}  // namespace

void WriteCsv(std::ostream& out, const CQuickList& grid) {
    const int columns = grid.ColumnCount();
    for (int column = 0; column < columns; ++column) {
        if (column > 0) out << ';';
        const std::string& caption = grid.Column(column).caption;
        WriteCsvField(out, caption.empty() ? FormatText("Spalte %i", column + 1) : caption);
    }
    out << "\r\n";
    for (const auto& item : grid.TopLevelItems()) {
        for (int column = 0; column < columns; ++column) {
            if (column > 0) out << ';';
            WriteCsvField(out, item->Text(static_cast<size_t>(column)));
        }
        out << "\r\n";
    }
}

}  // namespace kavelo
