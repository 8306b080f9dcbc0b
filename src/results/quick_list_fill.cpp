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

}  // namespace

CQuickList::CRowAppender::CRowAppender(CQuickList& grid, size_t offset) : grid_(grid), offset_(offset) {}

CQuickList::CRowAppender::~CRowAppender() {
    grid_.current_item_ = nullptr;
    grid_.RecountVisibleRows();
}

void CQuickList::CRowAppender::Append(int identifier, const std::vector<std::string>& texts) {
    const std::vector<QuickListColumn>& columns = grid_.columns_;
    const size_t filled = texts.size() > offset_ ? std::min(texts.size() - offset_, columns.size()) : 0;
    row_.Clear();
    extra_lines_.clear();
    for (size_t column = 0; column < filled; ++column) {
        const QuickListColumn& definition = columns[column];
        const std::string& field = texts[column + offset_];
        switch (definition.Kind()) {
            case ColumnKind::Date: row_.Add(DateCellText(field, definition.type.format)); break;
            case ColumnKind::Checkbox:
                row_.AddAbsent();
                row_.SetAttributes(column, CellAttributes{.check_image = CheckImageForValue(field)});
                continue;
            case ColumnKind::Interval: row_.Add(IntervalText(field, definition.type.interval_width)); break;
            case ColumnKind::MultiTextRow: {
                const size_t line_end = field.find_first_of("\r\n");
                row_.Add(std::string_view(field).substr(0, line_end));
                if (line_end != std::string::npos) extra_lines_.push_back({column, field});
                break;
            }
            default: row_.Add(field); break;
        }
        if (definition.font != 0) row_.SetAttributes(column, CellAttributes{.font = definition.font});
    }

    auto item = CQuickListItem::WithCells(identifier, columns.size(), row_);
    const size_t position = grid_.InsertPosition(grid_.items_, *item);
    grid_.InsertAt(nullptr, position, std::move(item));

    // Further lines of multiTextRow values: line k of every such column goes
    // into the k-th row right after this one.
    std::vector<CQuickListItem*> line_rows;
    for (const ExtraLines& extra : extra_lines_) {
        const std::vector<std::string_view> lines = SplitLines(extra.text);
        for (size_t line = 1; line < lines.size(); ++line) {
            if (line_rows.size() < line) {
                line_rows.push_back(grid_.InsertAt(nullptr, position + line, grid_.NewItem(identifier)));
                if (grid_.sort_column_ >= 0) grid_.siblings_sorted_ = false;
            }
            line_rows[line - 1]->SetText(extra.column, lines[line]);
            if (const int font = columns[extra.column].font) {
                line_rows[line - 1]->SetAttributes(extra.column, CellAttributes{.font = font});
            }
        }
    }
}

void CQuickList::FillFromRecordSet(CDBBasisclass::CRecordSet& records, bool with_identifiers) {
    ClearItems();
    const size_t offset = with_identifiers ? 1 : 0;
    CRowAppender appender(*this, offset);
    std::vector<std::string> texts(static_cast<size_t>(records.GetColumnCount()));
    while (records.MoveNext() == CDBBasisclass::kOnRow) {
        // Only the columns the grid shows are read.
        for (size_t i = offset; i < texts.size() && i - offset < columns_.size(); ++i) {
            records.GetFieldText(static_cast<int>(i), texts[i]);
        }
        appender.Append(with_identifiers ? records.GetFieldInt(0, 0) : 0, texts);
    }
}

}  // namespace kavelo
