// Filling the grid from a record set: one item per row, cells stored by the
// kind of their column. Each row's texts are gathered in reused buffers and
// stored together with the item in one allocation, so a fill allocates per
// row, not per cell.

#include <algorithm>
#include <string>
#include <vector>

#include "db/record_set.h"
#include "results/quick_list.h"

namespace kavelo {
namespace {

// The lines of a multiTextRow value; CR, LF and CR LF all end a line.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t begin = 0;
    for (size_t pos = 0; pos < text.size(); ++pos) {
        if (text[pos] != '\r' && text[pos] != '\n') continue;
        lines.push_back(text.substr(begin, pos - begin));
        if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ++pos;
        begin = pos + 1;
    }
    lines.push_back(text.substr(begin));
    return lines;
}

struct ExtraLines {
    size_t column;
    std::string text;  // the value; its lines after the first go into further rows
};

}  // namespace

void CQuickList::FillFromRecordSet(CDBBasisclass::CRecordSet& records, bool with_identifiers) {
    ClearItems();
    const int offset = with_identifiers ? 1 : 0;
    const auto filled = static_cast<size_t>(std::clamp(records.GetColumnCount() - offset, 0, ColumnCount()));

    CRowCells row;
    std::string field;
    std::vector<ExtraLines> extra_lines;
    while (records.MoveNext() == CDBBasisclass::kOnRow) {
        const int identifier = with_identifiers ? records.GetFieldInt(0, 0) : 0;
        row.Clear();
        extra_lines.clear();
        for (size_t column = 0; column < filled; ++column) {
            const QuickListColumn& definition = columns_[column];
            records.GetFieldText(static_cast<int>(column) + offset, field);
            switch (definition.Kind()) {
                case ColumnKind::Date: row.Add(DateCellText(field, definition.type.format)); break;
                case ColumnKind::Checkbox:
                    row.AddAbsent();
                    row.SetAttributes(column, CellAttributes{.check_image = CheckImageForValue(field)});
                    continue;
                case ColumnKind::Interval: row.Add(IntervalText(field, definition.type.interval_width)); break;
                case ColumnKind::MultiTextRow: {
                    const size_t line_end = field.find_first_of("\r\n");
                    row.Add(std::string_view(field).substr(0, line_end));
                    if (line_end != std::string::npos) extra_lines.push_back({column, field});
                    break;
                }
                default: row.Add(field); break;
            }
            if (definition.font != 0) row.SetAttributes(column, CellAttributes{.font = definition.font});
        }

        auto item = CQuickListItem::WithCells(identifier, columns_.size(), row);
        const size_t position = InsertPosition(items_, *item);
        InsertAt(nullptr, position, std::move(item));

        // Further lines of multiTextRow values: line k of every such column goes
        // into the k-th row right after this one.
        std::vector<CQuickListItem*> line_rows;
        for (const ExtraLines& extra : extra_lines) {
            const std::vector<std::string_view> lines = SplitLines(extra.text);
            for (size_t line = 1; line < lines.size(); ++line) {
                if (line_rows.size() < line) {
                    line_rows.push_back(InsertAt(nullptr, position + line, NewItem(identifier)));
                    if (sort_column_ >= 0) siblings_sorted_ = false;
                }
                line_rows[line - 1]->SetText(extra.column, lines[line]);
                if (const int font = columns_[extra.column].font) {
                    line_rows[line - 1]->SetAttributes(extra.column, CellAttributes{.font = font});
                }
            }
        }
    }
    current_item_ = nullptr;
    RecountVisibleRows();
}

}  // namespace kavelo
